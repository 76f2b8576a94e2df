// The level map as a player meets it in the headless engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "menus/Language.h"
#include "menus/LevelNotice.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Prefs.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Texts.h"
#include "platform/headless/HeadlessBackend.h"
#include "progress/InitScript.h"
#include "scenes/ClassWideState.h"
#include "scenes/Scenes.h"
#include "support/TempFolder.h"

using namespace platform;
using InitScriptName::InitScript;

namespace {

// Opens the real map in a headless engine and checks what it shows against what the store holds. A
// test fills the store or posts a notice first, then calls OpenMap, taps objects by name, and
// reads the scene or the store back. The notice placement test stands apart from the fixture,
// because it needs a new backend and engine for each screen size. The language tests build on the
// fixture and also put back the locales and texts, which outlive a test.
class MapSceneTest : public ::testing::Test {
 protected:
  MapSceneTest() {
    ResetClassWideState();
    folder_ = FreshTempFolder("popsling-map");
    Prefs::Open(folder_ / "progress.db");
    RegisterScenes(engine);
  }
  ~MapSceneTest() override {
    Prefs::Close();
    RemoveTempFolder(folder_);
  }

  void OpenMap() {
    engine.LoadSceneNow("map");
    engine.RunFrames(2);
  }
  void Tap(const char* name) {
    GameObject* o = engine.Find(name);
    ASSERT_NE(o, nullptr) << name;
    const Vec2 at = o->GetComponent<RectTransform>()->ScreenRect().center();
    // The button gets its press and its release in separate frames, both at the centre of its
    // rectangle on the screen.
    backend.PressAt(at);
    engine.Step();
    backend.ReleaseAt(at);
    engine.Step();
  }
  // A missing button or star also gives false, so an expected false does not prove that the star
  // exists. The star's own switch is read, whatever its parents are set to.
  bool StarShown(const char* level, const char* star) {
    GameObject* button = engine.Find(level);
    Transform* child = button ? button->transform().Find(star) : nullptr;
    return child && child->gameObject().activeSelf();
  }

  std::filesystem::path folder_;
  HeadlessBackend backend{450, 800};
  Engine engine{backend};
};

TEST_F(MapSceneTest, ALevelButtonOpensItsPanelWhosePlaySpendsALife) {
  OpenMap();
  Tap("Level1");
  // The panel needs these frames to grow in before its Play button can be tapped.
  engine.RunFrames(30);
  GameObject* panel = engine.Find("MenuPlay");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Prefs::GetInt(InitScript::Keys::OpenLevel, 0), 1);
  Tap("Play");
  engine.Step();
  EXPECT_EQ(engine.activeSceneName(), "game");
  // The store was new, so the lives started at the cap and one start leaves the cap less one.
  EXPECT_EQ(Prefs::GetInt(InitScript::Keys::Lifes), InitScript::CapOfLife - 1);
}

// The map's counters read the store: the lives and gems in its bar, and the
// number and goal of the level chosen on its panel.
TEST_F(MapSceneTest, TheCountersShowTheStoresLivesGemsAndTheChosenLevel) {
  // Marks the store as already started once. A first run writes its own defaults, such as 5 gems
  // and full lives, in place of the 3 and 12 set here.
  Prefs::SetInt(InitScript::Keys::Lauched, 1);
  Prefs::SetInt(InitScript::Keys::Lifes, 3);
  Prefs::SetInt(InitScript::Keys::Gems, 12);
  OpenMap();
  // A counter that is not found reads "(none)", so the comparison fails with a clear text instead
  // of following a null pointer.
  auto shown = [this](const char* name) {
    GameObject* counter = engine.Find(name);
    return counter ? counter->GetComponent<Text>()->text() : std::string("(none)");
  };
  EXPECT_EQ(shown("Lifes"), "3");
  EXPECT_EQ(shown("Gems"), "12");
  Tap("Level1");
  engine.RunFrames(30);
  EXPECT_EQ(shown("Level"), "1");
  // Compared with the text table and not with a literal, so a new wording of the goal does not
  // break the check.
  EXPECT_EQ(shown("TargetDescription"), Texts::Get("target.top"));
}

TEST_F(MapSceneTest, AClosedLevelDoesNotOpen) {
  OpenMap();
  Tap("Level3");
  engine.RunFrames(30);
  EXPECT_EQ(engine.Find("MenuPlay"), nullptr);
  // The 0 is the fallback passed to GetInt: the tap on the closed level stored no choice.
  EXPECT_EQ(Prefs::GetInt(InitScript::Keys::OpenLevel, 0), 0);
}

TEST_F(MapSceneTest, EachLevelShowsTheStarsEarnedThere) {
  // Stored before the map is built. Two stars on level 2 light Star2 but not Star3, and level 3,
  // with nothing stored, shows not even Star1.
  Prefs::SetInt(InitScript::StarsKey(2), 2);
  OpenMap();
  EXPECT_TRUE(StarShown("Level2", "Star2"));
  EXPECT_FALSE(StarShown("Level2", "Star3"));
  EXPECT_FALSE(StarShown("Level3", "Star1"));
}

TEST_F(MapSceneTest, ANoticeShowsOnceAndThenIsGone) {
  LevelNotice::Post("Level 4 could not be opened.");
  OpenMap();
  GameObject* notice = engine.Find("Notice");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->transform().Find("Label")->gameObject().GetComponent<Text>()->text(),
            "Level 4 could not be opened.");
  // Loading the map again stands for the player's next visit; the first visit used the notice up.
  OpenMap();
  EXPECT_EQ(engine.Find("Notice"), nullptr);
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: with a from 0
// to 10 and b starting at 10, b.x < a.x + a.width is 10 < 10, which is false.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The longest notice there is (a level that failed and a store set aside) sits
// clear of every button the map shows, on every shape of screen the game fills.
TEST(MapNoticePlaceTest, ANoticeCoversNoButtonOnAnyScreen) {
  // 9:16, tall phones up to 9:21, a tablet of 3:4.
  for (const auto& [width, height] :
       {std::pair{450, 800}, std::pair{720, 1280}, std::pair{1080, 1920}, std::pair{1080, 2400},
        std::pair{1080, 2520}, std::pair{1536, 2048}}) {
    ResetClassWideState();
    const std::filesystem::path folder = FreshTempFolder("popsling-map-notice");
    std::filesystem::create_directories(folder);
    // A file of 4096 x characters is no database, so opening it brings up the notice about the
    // store. The post further down adds the second one, which makes the label as long as it gets.
    std::ofstream(folder / "progress.db") << std::string(4096, 'x');
    Prefs::Open(folder / "progress.db");
    HeadlessBackend backend{width, height};
    Engine engine{backend};
    RegisterScenes(engine);
    LevelNotice::Post("Level 4 could not be loaded");
    engine.LoadSceneNow("map");
    engine.RunFrames(2);
    GameObject* notice = engine.Find("Notice");
    ASSERT_NE(notice, nullptr);
    // The two notices share one label, one per line, so a line break shows that both are there.
    EXPECT_NE(
        notice->transform().Find("Label")->gameObject().GetComponent<Text>()->text().find("\n"),
        std::string::npos)
        << "both notices";
    const Rect place = notice->GetComponent<RectTransform>()->ScreenRect();
    const std::vector<Button*> buttons = engine.FindObjectsOfType<Button>();
    // With few or no buttons found, the loop below would pass without checking much.
    EXPECT_GT(buttons.size(), 16u);
    for (const Button* button : buttons) {
      const Rect rect = button->gameObject().GetComponent<RectTransform>()->ScreenRect();
      EXPECT_FALSE(Overlap(place, rect))
          << button->gameObject().name() << " under the notice at " << width << "x" << height;
    }
    // The store is closed before its folder goes, and the next screen size starts with a new one.
    Prefs::Close();
    RemoveTempFolder(folder);
  }
}

// A save that fails in a level is told on the very next map, and only while it is
// still true: once saving works again before the map, the map says nothing of it.
TEST_F(MapSceneTest, TheNextMapTellsOfAFailedSaveOnlyWhileSavingStillFails) {
  const std::filesystem::path folder = folder_ / "data";
  std::filesystem::create_directories(folder);
  // Moves from the fixture's store to one in a subfolder, whose file can be swapped for a folder.
  Prefs::Open(folder / "progress.db");
  OpenMap();
  ASSERT_EQ(engine.Find("Notice"), nullptr);
  // The store's file becomes a folder: no save can reach it.
  std::filesystem::remove(folder / "progress.db");
  std::filesystem::create_directories(folder / "progress.db");
  // Gives the store a change to write, so that Save has to reach the file and fails.
  Prefs::SetInt("Gems", 9);
  EXPECT_FALSE(Prefs::Save());
  OpenMap();
  ASSERT_NE(engine.Find("Notice"), nullptr) << "told on the next screen";
  // The path is still a folder here, so the notice is gone because it was told, not because saving
  // recovered.
  OpenMap();
  EXPECT_EQ(engine.Find("Notice"), nullptr) << "told once";

  // It fails again, then works again before the player reaches the map.
  Prefs::Close();
  // The folder in the file's place has to go before the store can be opened properly; then the
  // same break is set up again.
  std::filesystem::remove_all(folder / "progress.db");
  Prefs::Open(folder / "progress.db");
  std::filesystem::remove(folder / "progress.db");
  std::filesystem::create_directories(folder / "progress.db");
  Prefs::SetInt("Gems", 10);
  EXPECT_FALSE(Prefs::Save());
  // With the path free again, the next Save succeeds and takes back the failure that no map has
  // told yet.
  std::filesystem::remove_all(folder / "progress.db");
  EXPECT_TRUE(Prefs::Save());
  OpenMap();
  EXPECT_EQ(engine.Find("Notice"), nullptr) << "saving works: nothing to tell";
}

TEST_F(MapSceneTest, TheDeveloperLevelFlagStartsInThatLevel) {
  EXPECT_EQ(StartSceneFor(0), "menu");
  EXPECT_EQ(StartSceneFor(5), "game");
  EXPECT_EQ(StartSceneFor(0, "map"), "map");
  // Left by the call with 5. The call with 0 after it chose a scene without clearing the stored
  // level.
  EXPECT_EQ(Prefs::GetInt(InitScript::Keys::OpenLevel, 0), 5);
}

// The language a player reads on the map: the device's at first, then their own pick.
class MapLanguageTest : public MapSceneTest {
 protected:
  // Runs before the base destructor, so the language is back to English before the store closes.
  ~MapLanguageTest() override {
    SetPreferredLocales({});
    Texts::Use(Language::kFolder, Language::kEnglish, Language::kEnglish);
  }
  void TapAndWait(const char* name) {
    Tap(name);
    engine.RunFrames(30);
  }
  std::string MapTitle() {
    GameObject* title = engine.Find("Title");
    return title ? title->GetComponent<Text>()->text() : "";
  }
  // Asks for the whole chain of parents, so a panel under a hidden parent counts as not shown, and
  // so does a missing one.
  bool SettingsShown() {
    GameObject* panel = engine.Find("Settings");
    return panel && panel->activeInHierarchy();
  }
};

TEST_F(MapLanguageTest, TheFirstStartSpeaksTheDevicesLanguage) {
  SetPreferredLocales({"ja-JP", "fr-CA"});
  OpenMap();
  EXPECT_EQ(Texts::language(), "fr");
  EXPECT_EQ(MapTitle(), "Niveaux");
  EXPECT_FALSE(Prefs::HasKey(Language::kKey)) << "the device's language is followed, not stored";
}

TEST_F(MapLanguageTest, ThePlayersPickIsShownAtOnceStoredAndKeptOverTheDevice) {
  SetPreferredLocales({"en-US"});
  OpenMap();
  TapAndWait("SettingsButton");
  // Each tap moves one language on: from English to German here, and to Spanish with the second
  // tap below.
  TapAndWait("Language");
  EXPECT_EQ(Texts::language(), "de");
  EXPECT_EQ(MapTitle(), "Level");
  EXPECT_TRUE(SettingsShown()) << "the player can go on picking";
  GameObject* button = engine.Find("Language");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->transform().Find("Label")->gameObject().GetComponent<Text>()->text(),
            "Deutsch");
  TapAndWait("Language");
  EXPECT_EQ(Prefs::GetString(Language::kKey), "es");

  Prefs::Close();
  Prefs::Open(folder_ / "progress.db");
  // Without this the Spanish could be left over from the taps; now it has to be read from the
  // store, against a device set to en-US.
  Texts::Use(Language::kFolder, Language::kEnglish, Language::kEnglish);
  OpenMap();
  EXPECT_EQ(Texts::language(), "es");
  EXPECT_EQ(MapTitle(), "Niveles");
  EXPECT_FALSE(SettingsShown());
}

}  // namespace
