/*
 * Chooses and shows help pages, working with indices into one table of pages. OnEnable rebuilds
 * book_, the list of entries for this showing: a single page in the game scene, or every page up
 * to the furthest open level elsewhere. All page changes go through TurnTo, which keeps at_, the
 * shown entry and the two arrows in step. UseDefaultPages fills pictures and labels in the table's
 * order, and both must keep it, since ShowEntry uses the same index for them.
 */
#include "menus/Tutorial.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/SceneManager.h"
#include "platform/Texts.h"
#include "play/GamePlay.h"
#include "play/mainscript.h"
#include "progress/InitScript.h"
#include "progress/SelectLevels.h"
#include "vocabulary/SceneNames.h"

namespace {

// Ties a level to its picture and text; a page's position in the table below is the entry number
// used everywhere else.
struct Page {
  int level;
  const char* picture;
  // The page's line in the texts table.
  const char* textKey;
};

// What each level brings that the ones before it did not, in one short line.
constexpr std::array<Page, Tutorial::kPages> kDefaultPages{{
    {1, "pre_tutorial", "tutorial.level1"},
    {2, "pre_tutorial_vertical", "tutorial.level2"},
    {3, "tutorial_pots", "tutorial.level3"},
    {4, "pre_tutorial_rounded", "tutorial.level4"},
    {5, "tutorial_swap", "tutorial.level5"},
    {6, "tutorial_combo", "tutorial.level6"},
    {7, "pre_tutorial_vertical", "tutorial.level7"},
    {8, "pre_tutorial_rounded", "tutorial.level8"},
    {11, "pre_tutorial_animals", "tutorial.level11"},
    {15, "tutorial_rainbow", "tutorial.level15"},
    {17, "tutorial_light", "tutorial.level17"},
    {26, "tutorial_cloud", "tutorial.level26"},
    {41, "tutorial_black_hole", "tutorial.level41"},
}};

bool InGame() { return platform::SceneManager::activeSceneName() == scene_names::kGame; }

}  // namespace

// Returns the table position, not the level: level 11 gives 8, because levels 1 to 8 take 0 to 7,
// and level 9 gives none.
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
    // The text is looked up now and kept, so a later change of language needs this method to run
    // again.
    labels.push_back(platform::Texts::Get(page.textKey));
  }
}

int Tutorial::CurrentLevel() {
  // A running field knows its own level; without one, the level last stored as open is used, or 1
  // when none is stored.
  if (const mainscript* field = mainscript::Instance.get()) return field->currentLevel;
  return platform::Prefs::GetInt(InitScriptName::InitScript::Keys::OpenLevel, 1);
}

int Tutorial::FurthestOpenLevel() {
  const int last = SelectLevels::GetLastLevel();
  int open = 1;
  // Stops at the first level without a score: with scores for 1 and 2 but not 3 the result is 3.
  // The bound keeps it from passing the last level even when that one has a score.
  while (open < last && platform::Prefs::GetInt(InitScriptName::InitScript::ScoreKey(open)) > 0) {
    ++open;
  }
  return open;
}

void Tutorial::OnEnable() {
  const std::optional<int> entry = EntryFor(CurrentLevel());
  // Emptied first, so that shownEntry reports -1 when the level turns out to have no page.
  book_.clear();
  if (!InGame()) {
    OpenBook();
  } else if (entry) {
    book_ = {*entry};
    TurnTo(0);
  } else {
    // Nobody will close a page here, so play is released before the object hides itself.
    GamePlay::Instance->SetGameStatus(GameState::Playing);
    gameObject().SetActive(false);
  }
}

void Tutorial::OpenBook() {
  const int furthest = FurthestOpenLevel();
  for (std::size_t i = 0; i < kDefaultPages.size(); ++i) {
    // Level 1 is always within reach, so the book has at least one page and position 0 is valid.
    if (kDefaultPages[i].level <= furthest) book_.push_back(static_cast<int>(i));
  }
  // The chosen level's page if it has one, else how to play.
  const std::optional<int> chosen = EntryFor(CurrentLevel());
  // A chosen level that is not open yet has no entry in the book, even if it has a page, and also
  // falls back to the first page.
  const auto found = chosen ? std::find(book_.begin(), book_.end(), *chosen) : book_.end();
  TurnTo(found == book_.end() ? 0 : static_cast<std::size_t>(found - book_.begin()));
}

void Tutorial::NextPage() {
  // Adding to at_ instead of subtracting from the size keeps an empty book from wrapping round to
  // a huge number.
  if (at_ + 1 < book_.size()) TurnTo(at_ + 1);
}

void Tutorial::PreviousPage() {
  if (at_ > 0) TurnTo(at_ - 1);
}

void Tutorial::TurnTo(std::size_t at) {
  at_ = at;
  if (at_ < book_.size()) ShowEntry(book_[at_]);
  // Each arrow is optional. On a single page both go dark: 0 > 0 and 1 < 1 are false.
  if (previousButton) previousButton->SetActive(at_ > 0);
  if (nextButton) nextButton->SetActive(at_ + 1 < book_.size());
}

void Tutorial::ShowEntry(int entry) {
  const auto index = static_cast<std::size_t>(entry);
  // The tables are public and may be shorter than the entries expect; the page on show then stays
  // as it was.
  if (index >= labels.size() || index >= pictures.size()) {
    platform::Log("Tutorial: no page " + std::to_string(entry));
    return;
  }
  label->SetText(labels[index]);
  picture->sprite = pictures[index];
}
