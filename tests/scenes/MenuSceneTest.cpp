// The menu as a player meets it in the headless engine.
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/headless/HeadlessBackend.h"
#include "scenes/ClassWideState.h"
#include "scenes/Scenes.h"

using namespace platform;

namespace {

// Drives the menu through a 450x800 headless backend, finding buttons by object name and tapping
// the centre of their screen rectangles. The constructor clears the class-wide state before it
// registers and loads scenes, then steps once, so a test starts from a menu that has already run a
// frame. A tap takes two frames, one for the press and one for the release, and the tests then
// read the outcome from the engine's active scene.
class MenuScene : public ::testing::Test {
 protected:
  MenuScene() {
    ResetClassWideState();
    RegisterScenes(engine);
    engine.LoadSceneNow("menu");
    engine.Step();
  }
  Vec2 CentreOf(const char* name) {
    GameObject* o = engine.Find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->GetComponent<RectTransform>()->ScreenRect().center() : Vec2{};
  }
  void Tap(Vec2 at) {
    backend.PressAt(at);
    engine.Step();
    backend.ReleaseAt(at);
    engine.Step();
  }

  // Must stay above engine, whose initialiser takes it: members are built in declaration order and
  // destroyed in reverse.
  HeadlessBackend backend{450, 800};
  Engine engine{backend};
};

TEST_F(MenuScene, PlayOpensTheMapAndTheTitleDoesNothing) {
  Tap(CentreOf("TitlePlate"));
  EXPECT_EQ(engine.activeSceneName(), "menu");
  Tap(CentreOf("PlayMain"));
  EXPECT_EQ(engine.activeSceneName(), "map");
  EXPECT_EQ(engine.activeSceneBuildIndex(), 1);
}

TEST_F(MenuScene, TheCameraShowsEightUnitsAcross) {
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(camera->gameObject().CompareTag("MainCamera"));
  EXPECT_NEAR(camera->ScreenToWorldPoint({0, 0}).x, -4, 1e-4);
  EXPECT_NEAR(camera->ScreenToWorldPoint({450, 800}).x, 4, 1e-4);
}

TEST_F(MenuScene, EveryScenePlaysAtItsBuildPosition) {
  const std::pair<const char*, int> scenes[] = {{"menu", 0}, {"map", 1}, {"game", 2}};
  for (auto [name, index] : scenes) {
    engine.LoadSceneNow(name);
    EXPECT_EQ(engine.activeSceneName(), name);
    EXPECT_EQ(engine.activeSceneBuildIndex(), index) << name;
  }
}

}  // namespace
