/*
 * Chooses a help page each time the object is enabled. OnEnable gets the level from CurrentLevel,
 * EntryFor turns it into an index, and ShowEntry writes the text and picture at that index. The
 * index is found in the built-in table but used on this object's own pictures and labels, so those
 * must keep the built-in order. In the game scene, a level without a page starts play and hides
 * the object instead.
 */
#include "menus/Tutorial.h"

#include <array>
#include <cstddef>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/SceneManager.h"
#include "play/GamePlay.h"
#include "play/mainscript.h"
#include "progress/InitScript.h"
#include "vocabulary/SceneNames.h"

namespace {

// One row of the built-in table. Levels are skipped, so a row number is not a level number: level
// 11 sits at index 8.
struct Page {
  int level;
  const char* picture;
  const char* text;
};

// What each level brings that the ones before it did not, in one short line.
constexpr std::array<Page, Tutorial::kPages> kDefaultPages{{
    {1, "pre_tutorial", "Touch to aim, let go to shoot. Three or more of one colour pop!"},
    {2, "pre_tutorial_vertical", "Dig up through the bricks: pop six balls of the top row to win."},
    {3, "tutorial_pots", "Pop a red rope and the lump it holds falls into the pots."},
    {4, "pre_tutorial_rounded",
     "The wheel turns! Pop every coloured ball to set the chicken free."},
    {5, "tutorial_swap", "A fourth colour! Tap the orange button beside the catapult to swap."},
    {6, "tutorial_combo", "A few balls change colour each game. Pop band after band for a combo!"},
    {7, "pre_tutorial_vertical",
     "A tall field moves down as you clear it. Keep digging to the top!"},
    {8, "pre_tutorial_rounded", "Pop the balls beside the chicken and the rings around them fall."},
    {11, "pre_tutorial_animals", "Make the three bear cubs fall to rescue them. Stones never pop."},
    {15, "tutorial_special",
     "A rainbow ball takes the colour of each shot and pops with its group."},
    {17, "tutorial_special", "Land a shot beside a light ball and its whole row comes down."},
    {26, "tutorial_special", "A cloud hides its colour: a shot or a pop beside it shows one."},
    {41, "tutorial_special",
     "A black hole swallows any shot that touches it. A fire ball burns it!"},
}};

bool InGame() { return platform::SceneManager::activeSceneName() == scene_names::kGame; }

}  // namespace

// The result is an index, not a level: level 15 gives 9, while level 9 gives nothing.
std::optional<int> Tutorial::EntryFor(int level) {
  for (std::size_t i = 0; i < kDefaultPages.size(); ++i) {
    if (kDefaultPages[i].level == level) return static_cast<int>(i);
  }
  return std::nullopt;
}

void Tutorial::UseDefaultPages() {
  // Clearing both lists first lets this be called again without adding the pages twice or shifting
  // a picture away from its text.
  pictures.clear();
  labels.clear();
  for (const Page& page : kDefaultPages) {
    pictures.emplace_back(page.picture);
    labels.emplace_back(page.text);
  }
}

int Tutorial::CurrentLevel() {
  // The field knows its own level while one is loaded; elsewhere the saved OpenLevel is used, or 1
  // when none is saved.
  if (const mainscript* field = mainscript::Instance.get()) return field->currentLevel;
  return platform::Prefs::GetInt(InitScriptName::InitScript::Keys::OpenLevel, 1);
}

void Tutorial::OnEnable() {
  const std::optional<int> entry = EntryFor(CurrentLevel());
  if (entry) {
    ShowEntry(*entry);
  } else if (InGame()) {
    // With no page to close, nothing later on this panel would release the level, so play is
    // started before it hides itself.
    GamePlay::Instance->SetGameStatus(GameState::Playing);
    gameObject().SetActive(false);
  } else {
    // Help asked for on the map: how to play.
    ShowEntry(0);
  }
}

void Tutorial::ShowEntry(int entry) {
  const auto index = static_cast<std::size_t>(entry);
  // Both lists are public and could differ in length, so each is checked before either widget
  // changes.
  if (index >= labels.size() || index >= pictures.size()) {
    platform::Log("Tutorial: no page " + std::to_string(entry));
    return;
  }
  label->SetText(labels[index]);
  picture->sprite = pictures[index];
}
