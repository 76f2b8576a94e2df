/*
 * Builds the map's level buttons a page at a time from the level files that exist. Start shows the
 * first page and then steps forward to the one with the level after the highest passed. Next and
 * Back rebuild the grid relative to firstShownLevelInGrid, which each build updates.
 */
#include "progress/SelectLevels.h"

#include <cassert>
#include <string>
#include <system_error>

#include "levels/LevelData.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/NamedMethods.h"
#include "platform/Prefs.h"
#include "platform/RectTransform.h"
#include "progress/InitScript.h"
#include "progress/Level.h"

namespace {

// Only whether the file is there: reading every level to count them would
// cost the map's start a read per level and page.
bool LevelFileExists(int number) {
  return platform::Resources::AssetExists(LevelData::ResourcePath(number) + ".txt");
}

}  // namespace

int SelectLevels::GetLastLevel() {
  for (int n = 1; n <= kMaxLevelFiles; ++n) {
    // The first gap ends the count: files 1 to 20 and 22 give 20.
    if (!LevelFileExists(n)) return n - 1;
  }
  return 0;
}

int SelectLevels::GetLatestPassedLevel() {
  const int count = GetLastLevel();
  int passed = 0;
  // The last level is never examined: passing it opens nothing further.
  for (int i = 1; i < count; ++i) {
    // Gaps in the stars do not matter: stars on levels 1, 2 and 5 give 5.
    if (InitScriptName::InitScript::StoredStars(i) > 0) passed = i;
  }
  return passed;
}

void SelectLevels::ClearLevels() {
  for (platform::GameObject* child : transform().children()) platform::Destroy(child);
}

void SelectLevels::GenerateGrid(int genfrom) {
  ClearLevels();
  firstShownLevelInGrid = genfrom;
  latestFile = GetLastLevel();
  int i = 0;
  // genfrom is zero-based and numbers start at 1: with 20 levels and 16 a page, the page from 16
  // holds levels 17 to 20.
  for (; i < pageSize() && genfrom + i < latestFile; ++i) {
    platform::GameObject* button = platform::Instantiate(levelTemplate);
    if (!button) break;
    const int number = genfrom + i + 1;
    if (Level* level = button->GetComponent<Level>()) level->number = number;
    // Named by its number, so tools and tests can find a level's button.
    button->SetName("Level" + std::to_string(number));
    button->transform().SetParent(&transform());
    if (auto* rect = button->GetComponent<platform::RectTransform>()) {
      // Buttons fill row by row: with four in a row, i = 6 lands in column 2 of row 1.
      const int column = i % countInRow;
      const int row = i / countInRow;
      rect->anchoredPosition = {startPosition.x + static_cast<float>(column) * offset.x,
                                startPosition.y - static_cast<float>(row) * offset.y};
    }
    button->transform().SetLocalScale({1, 1, 1});
  }
  SetButtonActive(backButton, genfrom > 0);
  // Needs a full page and a level beyond it: on a first page of 16, 16 levels hide the button and
  // 17 show it.
  SetButtonActive(nextButton, i == pageSize() && genfrom + pageSize() < latestFile);
}

void SelectLevels::SetButtonActive(const platform::Ref<platform::Button>& button, bool active) {
  if (button) button->gameObject().SetActive(active);
}

// No range check here: GenerateGrid hides the page button when there is no page to go to.
void SelectLevels::Next() { GenerateGrid(firstShownLevelInGrid + pageSize()); }

void SelectLevels::Back() { GenerateGrid(firstShownLevelInGrid - pageSize()); }

void SelectLevels::Start() {
  assert(pageSize() > 0 && "the map scene gives each page rows and columns of buttons");
  GenerateGrid(0);
  const int passed = GetLatestPassedLevel();
  // With 16 a page, passing level 15 stays on the first page and passing 16 steps to the second.
  // The passed level is always below the last one, so the page reached is never empty.
  for (int page = 0; page < passed / pageSize(); ++page) {
    GenerateGrid(firstShownLevelInGrid + pageSize());
  }
}

bool SelectLevels::CallMethod(std::string_view method) {
  static const platform::NamedMethods<SelectLevels> methods{{"Next", &SelectLevels::Next},
                                                            {"Back", &SelectLevels::Back}};
  return methods.Call(*this, method);
}
