// The level map as a player meets it in the headless engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "menus/LevelNotice.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Prefs.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/headless/HeadlessBackend.h"
#include "progress/InitScript.h"
#include "scenes/Scenes.h"

using namespace platform;
using InitScriptName::InitScript;

namespace {

class MapSceneTest : public ::testing::Test {
 protected:
  MapSceneTest() {
    store_ = std::filesystem::temp_directory_path() /
             ("popsling-map-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(store_);
    Prefs::Open(store_);
    RegisterScenes(engine);
  }
  ~MapSceneTest() override {
    Prefs::Close();
    std::filesystem::remove(store_);
  }

  void OpenMap() {
    engine.LoadSceneNow("map");
    engine.Step();
  }
  void Tap(const char* name) {
    GameObject* o = engine.Find(name);
    ASSERT_NE(o, nullptr) << name;
    const Vec2 at = o->GetComponent<RectTransform>()->ScreenRect().center();
    backend.PressAt(at);
    engine.Step();
    backend.ReleaseAt(at);
    engine.Step();
  }
  std::string StarSprite(const char* level, const char* star) {
    GameObject* button = engine.Find(level);
    Transform* child = button ? button->transform().Find(star) : nullptr;
    return child ? child->gameObject().GetComponent<Image>()->sprite : "";
  }

  std::filesystem::path store_;
  HeadlessBackend backend{450, 800};
  Engine engine{backend};
};

TEST_F(MapSceneTest, ALevelButtonStoresTheLevelAndOpensIt) {
  OpenMap();
  Tap("Level7");
  EXPECT_EQ(engine.activeSceneName(), "game");
  EXPECT_EQ(Prefs::GetInt(InitScript::Keys::OpenLevel, 0), 7);
}

TEST_F(MapSceneTest, EachLevelShowsTheStarsEarnedThere) {
  Prefs::SetInt(InitScript::StarsKey(2), 2);
  OpenMap();
  EXPECT_EQ(StarSprite("Level2", "Star2"), "star_on");
  EXPECT_EQ(StarSprite("Level2", "Star3"), "star_off");
  EXPECT_EQ(StarSprite("Level3", "Star1"), "star_off");
}

TEST_F(MapSceneTest, ANoticeShowsOnceAndThenIsGone) {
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
  EXPECT_EQ(Prefs::GetInt(InitScript::Keys::OpenLevel, 0), 5);
}

}  // namespace
