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

struct Page {
  int level;
  const char* picture;
  const char* text;
};

// What each level brings that the ones before it did not.
constexpr std::array<Page, Tutorial::kPages> kDefaultPages{{
    {1, "pre_tutorial", "Touch to aim, let go to shoot. Three or more of one colour pop!"},
    {2, "tutorial_bounce", "Bounce the ball off a wall to reach the balls hidden behind others."},
    {3, "tutorial_pots",
     "Balls left hanging from nothing fall. Catch them in the pots for points."},
    {4, "pre_tutorial_rounded",
     "The wheel turns! Pop every coloured ball to set the chicken free."},
    {5, "tutorial_swap", "A fourth colour. Watch the next ball and tap the catapult to swap."},
    {6, "tutorial_combo",
     "Pop with shot after shot for a combo. Spiders come, and pots pay double."},
    {7, "pre_tutorial_vertical", "A tall field: every ball of the top row is a target. Reach six!"},
    {8, "pre_tutorial_rounded", "A bigger wheel. Aim where it is turning, not where it was."},
    {11, "tutorial_boosts", "Stuck? Boosts give five moves, a colour blast or a fire ball."},
    {15, "tutorial_special", "A rainbow ball takes the colour of any ball that hits it."},
    {17, "tutorial_special", "A light ball clears its whole row when a shot lands beside it."},
    {26, "tutorial_special", "Clouds change colour when a shot or a pop comes near them."},
    {41, "tutorial_special", "A black hole swallows every ball that touches it. Aim around it!"},
}};

bool InGame() { return platform::SceneManager::activeSceneName() == scene_names::kGame; }

}  // namespace

std::optional<int> Tutorial::EntryFor(int level) {
  for (std::size_t i = 0; i < kDefaultPages.size(); ++i) {
    if (kDefaultPages[i].level == level) return static_cast<int>(i);
  }
  return std::nullopt;
}

void Tutorial::UseDefaultPages() {
  pictures.clear();
  labels.clear();
  for (const Page& page : kDefaultPages) {
    pictures.emplace_back(page.picture);
    labels.emplace_back(page.text);
  }
}

int Tutorial::CurrentLevel() {
  if (const mainscript* field = mainscript::Instance.get()) return field->currentLevel;
  return platform::Prefs::GetInt(InitScriptName::InitScript::Keys::OpenLevel, 1);
}

void Tutorial::OnEnable() {
  const std::optional<int> entry = EntryFor(CurrentLevel());
  if (entry) {
    ShowEntry(*entry);
  } else if (InGame()) {
    if (GamePlay* play = GamePlay::Instance.get()) play->SetGameStatus(GameState::Playing);
    gameObject().SetActive(false);
  } else {
    // Help asked for on the map: how to play.
    ShowEntry(0);
  }
}

void Tutorial::ShowEntry(int entry) {
  const auto index = static_cast<std::size_t>(entry);
  if (index >= labels.size() || index >= pictures.size()) {
    platform::Log("Tutorial: no page " + std::to_string(entry));
    return;
  }
  if (label) label->SetText(labels[index]);
  if (picture) picture->sprite = pictures[index];
}
