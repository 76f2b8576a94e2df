// The map's pages of level buttons, locks and stars, over a folder of level files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/TextMesh.h"
#include "platform/headless/HeadlessBackend.h"
#include "progress/InitScript.h"
#include "progress/Level.h"
#include "progress/MapLevelNumber.h"
#include "progress/Offlineleadboard.h"
#include "progress/SelectLevels.h"
#include "scenes/ClassWideState.h"
#include "support/TempFolder.h"

using InitScriptName::InitScript;
using platform::GameObject;
using platform::Prefs;
namespace fs = std::filesystem;

namespace {

// A button as the map's template makes it: a label, a lock and three hidden stars.
platform::Template ButtonTemplate() {
  // The "?" and the hidden stars are starting values the tests rely on: a "?" still there means
  // the map left the label alone, and a visible star means the map switched it on. Stars are
  // looked up by name, Star1 to Star3, while the label and lock are reached through the Level's
  // own fields.
  return {
      "level", [] {
        GameObject* button = GameObject::Create("Level");
        button->AddComponent<platform::RectTransform>();
        auto* level = button->AddComponent<Level>();
        GameObject* label = GameObject::Create("Label", &button->transform());
        level->label = label->AddComponent<platform::Text>();
        level->label->SetText("?");
        level->lockimage = GameObject::Create("Lock", &button->transform());
        for (int i = 1; i <= 3; ++i) {
          GameObject::Create("Star" + std::to_string(i), &button->transform())->SetActive(false);
        }
        return button;
      }};
}

// The assets root is process-wide, so SetUp remembers it, points it at a temporary folder, and
// TearDown puts it back before that folder is deleted. A test writes level files and progress
// first, then calls OpenMap, which builds the grid and runs the frames that fill it; the remaining
// helpers read the result by object name.
class SelectLevelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetClassWideState();
    dir_ = FreshTempFolder("popsling-select");
    fs::create_directories(dir_ / "Levels");
    savedRoot_ = platform::Resources::AssetsRoot();
    platform::Resources::SetAssetsRoot(dir_);
    Prefs::Open(dir_ / "progress.db");
  }
  void TearDown() override {
    Prefs::Close();
    platform::Resources::SetAssetsRoot(savedRoot_);
    RemoveTempFolder(dir_);
    ResetClassWideState();
  }

  void MakeLevels(int count) {
    // Files are only added, so the folder keeps the largest count asked for so far. A test that
    // opens the map several times must not ask for fewer levels in a later case.
    for (int n = 1; n <= count; ++n)
      std::ofstream(dir_ / "Levels" / (std::to_string(n) + ".txt")) << "MODE 0\n";
  }
  SelectLevels* OpenMap() {
    GameObject* grid = GameObject::Create("Grid");
    grid->AddComponent<platform::RectTransform>();
    auto* select = grid->AddComponent<SelectLevels>();
    // The template, spacing and both buttons are set before the first step, so they are in place
    // when the component first runs a frame.
    select->levelTemplate = ButtonTemplate();
    select->offset = {100, 100};
    // Each pair joins an object name with the address of the SelectLevels field to fill; Shown()
    // later uses the same names.
    for (auto [name, field] :
         {std::pair{"Back", &select->backButton}, std::pair{"Next", &select->nextButton}}) {
      *field = GameObject::Create(name)->AddComponent<platform::Button>();
    }
    engine.Step();
    engine.Step();
    return select;
  }
  // The level numbers on the shown page, in order.
  std::vector<int> Page() {
    std::vector<int> numbers;
    for (GameObject* child : engine.Find("Grid")->transform().children()) {
      // Buttons of a page just turned can still hang under the grid after being destroyed, so dead
      // children are skipped.
      if (child->IsAlive()) numbers.push_back(child->GetComponent<Level>()->number);
    }
    return numbers;
  }
  static std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int n = from; n <= to; ++n) v.push_back(n);
    return v;
  }
  void ClearScene() {
    // The roots are gathered first because destroying objects changes the list being walked.
    // Children are left out since they go with their parent, and their pointers would be stale by
    // the time they were reached.
    std::vector<GameObject*> roots;
    for (const auto& o : engine.objects()) {
      if (o->IsAlive() && !o->transform().parent()) roots.push_back(o.get());
    }
    for (GameObject* root : roots) platform::DestroyImmediate(root);
  }
  // OpenMap creates both page buttons every time, so a null here means the map has hidden the
  // button, not that it was never made.
  bool Shown(const char* name) { return engine.Find(name) != nullptr; }
  Level* Button(int number) {
    for (GameObject* child : engine.Find("Grid")->transform().children()) {
      if (child->GetComponent<Level>()->number == number) return child->GetComponent<Level>();
    }
    // Null means the number is not on the page being shown.
    return nullptr;
  }

  fs::path dir_, savedRoot_;
  platform::HeadlessBackend backend;
  platform::Engine engine{backend};
};

TEST_F(SelectLevelsTest, PagesOfSixteen) {
  struct Case {
    int levels;
    std::vector<int> firstPage;
    bool nextShown;
  };
  // Exactly 16 levels fill one page and leave nothing to turn to, so Next stays hidden; 20 leave
  // four for a second page. The counts rise from case to case because MakeLevels never removes
  // files.
  const Case cases[] = {{0, {}, false}, {16, Range(1, 16), false}, {20, Range(1, 16), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levels);
    MakeLevels(c.levels);
    OpenMap();
    EXPECT_EQ(Page(), c.firstPage);
    EXPECT_FALSE(Shown("Back"));
    EXPECT_EQ(Shown("Next"), c.nextShown);
    ClearScene();
  }
}

TEST_F(SelectLevelsTest, NextAndBackTurnThePage) {
  MakeLevels(20);
  SelectLevels* select = OpenMap();
  select->Next();
  // A frame has to run after turning the page before the grid and the buttons are read.
  engine.Step();
  EXPECT_EQ(Page(), Range(17, 20));
  EXPECT_TRUE(Shown("Back"));
  EXPECT_FALSE(Shown("Next"));
  select->Back();
  engine.Step();
  EXPECT_EQ(Page(), Range(1, 16));
  EXPECT_FALSE(Shown("Back"));
  EXPECT_TRUE(Shown("Next"));
}

TEST_F(SelectLevelsTest, TheMapOpensOnThePageOfTheNextLevelToPlay) {
  struct Case {
    const char* name;
    int passed;
    int firstShown;
  };
  // With 16 to a page, level 16 is the last on the first page and level 17 the first on the
  // second. When all 20 are passed there is no next level, and the map stays on the last page,
  // which starts at 17.
  const Case cases[] = {{"nothing passed", 0, 1},
                        {"15 passed: 16 is on the first page", 15, 1},
                        {"16 passed: 17 is on the second", 16, 17},
                        {"every level passed", 20, 17}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeLevels(20);
    // Clears the stars of the case before. A level counts as passed here through its stars alone;
    // no score is stored.
    Prefs::DeleteAll();
    for (int n = 1; n <= c.passed; ++n) Prefs::SetInt(InitScript::StarsKey(n), 1);
    OpenMap();
    EXPECT_EQ(Page().front(), c.firstShown);
    ClearScene();
  }
}

TEST_F(SelectLevelsTest, ALevelOpensByThePreviousLevelsScoreAndShowsItsStars) {
  MakeLevels(6);
  Prefs::SetInt(InitScript::ScoreKey(3), 900);
  Prefs::SetInt(InitScript::StarsKey(4), 2);
  Prefs::SetInt(InitScript::StarsKey(5), 3);  // stars, but level 4 has no score
  OpenMap();
  struct Case {
    int number;
    bool locked;
    std::string label;
    std::vector<bool> stars;
  };
  // Level 1 is open with nothing stored, and level 4 is open because level 3 has a score. Level 5
  // stays locked although it has three stars of its own, and still shows them: the lock and the
  // stars are decided separately. Locked levels keep the template's "?".
  const Case cases[] = {{1, false, "1", {false, false, false}},
                        {4, false, "4", {true, true, false}},
                        {5, true, "?", {true, true, true}},
                        {6, true, "?", {false, false, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    Level* level = Button(c.number);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->lockimage->activeSelf(), c.locked);
    EXPECT_EQ(level->label->text(), c.label);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(level->transform().Find("Star" + std::to_string(i + 1))->gameObject().activeSelf(),
                c.stars[i])
          << "star " << i + 1;
    }
  }
}

TEST_F(SelectLevelsTest, MarkerLabelsShowTheirNumberNudgedToLookCentred) {
  struct Case {
    const char* marker;
    std::string shown;
    float shift;
  };
  // The text comes from the parent marker's name, so "Level25" gives "25". The nudge depends on
  // the number: 1 moves right, 25 moves left, 11 and 7 stay put.
  const Case cases[] = {
      {"Level1", "1", 0.05f}, {"Level11", "11", 0}, {"Level25", "25", -0.05f}, {"Level7", "7", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marker);
    GameObject* marker = GameObject::Create(c.marker);
    GameObject* label = GameObject::Create("Number", &marker->transform());
    auto* text = label->AddComponent<platform::TextMesh>();
    label->AddComponent<MapLevelNumber>();
    engine.Step();
    EXPECT_EQ(text->text(), c.shown);
    // The marker is left at its starting position, so the label's world x is the nudge itself.
    EXPECT_FLOAT_EQ(label->transform().position().x, c.shift);
    EXPECT_EQ(text->sortingLayerName, "New Layer 1");
    platform::DestroyImmediate(marker);
  }
}

TEST_F(SelectLevelsTest, TheBestScoreLineShowsTheChosenLevelsScoreWhileShown) {
  Prefs::SetInt(InitScript::Keys::OpenLevel, 7);
  Prefs::SetInt(InitScript::ScoreKey(7), 4560);
  GameObject* board = GameObject::Create("Leadboard");
  // The board is switched off while it is being built, so that switching it on below is what fills
  // in the score. No frame is run: the text must change on the switch itself, and be emptied again
  // when the board is hidden.
  board->SetActive(false);
  GameObject* slot = GameObject::Create("Slot", &board->transform());
  auto* score = GameObject::Create("Score", &slot->transform())->AddComponent<platform::Text>();
  board->AddComponent<Offlineleadboard>();
  board->SetActive(true);
  EXPECT_EQ(score->text(), "4560");
  board->SetActive(false);
  EXPECT_EQ(score->text(), "");
}

}  // namespace
