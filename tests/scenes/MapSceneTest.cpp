// The level map as a player meets it in the headless engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "menus/LevelNotice.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Prefs.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/headless/HeadlessBackend.h"
#include "progress/InitScript.h"
#include "scenes/ClassWideState.h"
#include "scenes/Scenes.h"
#include "support/TempFolder.h"

using namespace platform;
using InitScriptName::InitScript;

namespace {

// The engine and its backend are members, so they exist before the constructor body registers the
// real scenes, and the store is closed before they are destroyed. Tests write progress or post a
// notice first, then call OpenMap, and act through taps at screen positions as a player would.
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
    // A failed ASSERT in a helper leaves only the helper, so the calling test goes on after a
    // missed tap.
    ASSERT_NE(o, nullptr) << name;
    const Vec2 at = o->GetComponent<RectTransform>()->ScreenRect().center();
    // Press and release fall in separate frames, so the engine sees the button go down and then
    // come up.
    backend.PressAt(at);
    engine.Step();
    backend.ReleaseAt(at);
    engine.Step();
  }
  bool StarShown(const char* level, const char* star) {
    GameObject* button = engine.Find(level);
    Transform* child = button ? button->transform().Find(star) : nullptr;
    // A missing level or star also gives false, not just a hidden star.
    return child && child->gameObject().activeSelf();
  }

  std::filesystem::path folder_;
  HeadlessBackend backend{450, 800};
  Engine engine{backend};
};

TEST_F(MapSceneTest, ALevelButtonOpensItsPanelWhosePlaySpendsALife) {
  OpenMap();
  Tap("Level1");
  // Gives the panel time to open before it is looked for and tapped.
  engine.RunFrames(30);
  GameObject* panel = engine.Find("MenuPlay");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Prefs::GetInt(InitScript::Keys::OpenLevel, 0), 1);
  Tap("Play");
  engine.Step();
  EXPECT_EQ(engine.activeSceneName(), "game");
  // The store starts empty, so the player begins with full lives and Play takes one of them.
  EXPECT_EQ(Prefs::GetInt(InitScript::Keys::Lifes), InitScript::CapOfLife - 1);
}

TEST_F(MapSceneTest, AClosedLevelDoesNotOpen) {
  OpenMap();
  Tap("Level3");
  // Waits as long as the test of an open level does, so a missing panel means it was refused, not
  // that it is late.
  engine.RunFrames(30);
  EXPECT_EQ(engine.Find("MenuPlay"), nullptr);
  EXPECT_EQ(Prefs::GetInt(InitScript::Keys::OpenLevel, 0), 0);
}

TEST_F(MapSceneTest, EachLevelShowsTheStarsEarnedThere) {
  Prefs::SetInt(InitScript::StarsKey(2), 2);
  OpenMap();
  EXPECT_TRUE(StarShown("Level2", "Star2"));
  EXPECT_FALSE(StarShown("Level2", "Star3"));
  EXPECT_FALSE(StarShown("Level3", "Star1"));
}

TEST_F(MapSceneTest, ANoticeShowsOnceAndThenIsGone) {
  // Posted before the map is loaded: the first load shows the notice and uses it up, so the second
  // finds none.
  LevelNotice::Post("Level 4 could not be opened.");
  OpenMap();
  GameObject* notice = engine.Find("Notice");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->transform().Find("Label")->gameObject().GetComponent<Text>()->text(),
            "Level 4 could not be opened.");
  OpenMap();
  EXPECT_EQ(engine.Find("Notice"), nullptr);
}

TEST_F(MapSceneTest, TheDeveloperLevelFlagStartsInThatLevel) {
  EXPECT_EQ(StartSceneFor(0), "menu");
  EXPECT_EQ(StartSceneFor(5), "game");
  EXPECT_EQ(StartSceneFor(0, "map"), "map");
  // Only the call with 5 writes the level to open; the later call with 0 leaves it in place.
  EXPECT_EQ(Prefs::GetInt(InitScript::Keys::OpenLevel, 0), 5);
}

}  // namespace
