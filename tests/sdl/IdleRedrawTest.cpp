// A still screen is not drawn again; any change is drawn in the frame it happens.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/sdl/SdlBackend.h"

namespace platform {
namespace {

class IdleRedrawTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // No window system needed: SDL draws into memory.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
  }
  static SdlBackendOptions Options() {
    SdlBackendOptions options;
    options.fixedFrameTime = true;
    options.audio = false;
    return options;
  }

  SdlBackend backend{Options()};
  Engine engine{backend};
};

TEST_F(IdleRedrawTest, AStillScreenIsDrawnOnceAndEveryChangeInItsOwnFrame) {
  ASSERT_TRUE(backend.ok());
  GameObject* camera = GameObject::Create("Main Camera");
  camera->AddComponent<Camera>();
  GameObject* ball = GameObject::Create("ball");
  ball->AddComponent<SpriteRenderer>()->sprite = "ball_red";

  engine.RunFrames(30);
  EXPECT_EQ(backend.framesDrawn(), 1) << "a screen where nothing moves was drawn again";

  for (int i = 1; i <= 10; ++i) {
    ball->transform().SetPosition({0.01f * static_cast<float>(i), 0, 0});
    engine.Step();
    EXPECT_EQ(backend.framesDrawn(), 1 + i) << "a move was not drawn in its frame";
  }
  ball->GetComponent<SpriteRenderer>()->color = Color{1, 1, 1, 0.5f};
  engine.Step();
  EXPECT_EQ(backend.framesDrawn(), 12) << "a colour change was not drawn";
  engine.RunFrames(30);
  EXPECT_EQ(backend.framesDrawn(), 12);
}

}  // namespace
}  // namespace platform
