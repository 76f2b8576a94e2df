// A still screen is not drawn again; any change is drawn in the frame it happens.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/SpriteRenderer.h"
#include "platform/sdl/SdlBackend.h"
#include "support/DrawnInMemory.h"
#include "support/TempFolder.h"

namespace platform {
namespace {

// Counts the frames the backend really draws and compares that with the number of engine steps.
// Each test builds a small scene, notes the counter, makes one change, steps once and checks how
// far the counter moved. Where the count alone can't tell what is on screen, the centre pixel is
// read back from a screenshot, which itself runs a frame and so has to be allowed for in the
// counts.
class IdleRedrawTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { DrawInMemory(); }

  // Art made at once, so every change shows in its own frame.
  static SdlBackendOptions AtOnce() {
    SdlBackendOptions options = InMemoryWindow();
    options.rasteriseAside = false;
    return options;
  }
  // The engine is built on the backend, so the backend must stay declared first: members are
  // constructed in this order and destroyed in reverse.
  SdlBackend backend{AtOnce()};
  Engine engine{backend};
};

// The window's centre pixel after one more frame, read back from a screenshot.
SDL_Color CentrePixel(SdlBackend& backend, Engine& engine) {
  const auto folder = FreshTempFolder("idle-redraw");
  const auto file = folder / "frame.png";
  // The request has to come before the step, since that step makes the frame to be saved.
  backend.RequestScreenshot(file);
  engine.Step();
  // If the picture can't be loaded, the pixel stays all zeros, transparent black.
  SDL_Color pixel{};
  if (SDL_Surface* shot = IMG_Load(file.string().c_str())) {
    SDL_LockSurface(shot);
    // Rows are found by pitch, because a surface's row may be longer than its pixels. The read
    // below takes four bytes for each pixel, so it relies on a 32-bit picture.
    const auto* row = static_cast<const Uint8*>(shot->pixels) + (shot->h / 2) * shot->pitch;
    const Uint32 value = *reinterpret_cast<const Uint32*>(row + (shot->w / 2) * 4);
    SDL_GetRGBA(value, shot->format, &pixel.r, &pixel.g, &pixel.b, &pixel.a);
    SDL_UnlockSurface(shot);
    SDL_FreeSurface(shot);
  }
  RemoveTempFolder(folder);
  return pixel;
}

// Allows two steps of 255 on each colour channel for rounding, and ignores alpha. A wanted 0.5 is
// 127.5, so 126 to 129 pass.
bool IsBackground(SDL_Color pixel, Color background) {
  auto near = [](Uint8 channel, float wanted) {
    return std::abs(static_cast<float>(channel) - wanted * 255) <= 2;
  };
  return near(pixel.r, background.r) && near(pixel.g, background.g) && near(pixel.b, background.b);
}

TEST_F(IdleRedrawTest, ASpriteMovingOffScreenDrawsNothingAndIsDrawnOnceItComesIntoView) {
  ASSERT_TRUE(backend.ok());
  GameObject* camera = GameObject::Create("Main Camera");
  const Color background = camera->AddComponent<Camera>()->backgroundColor;
  GameObject* ball = GameObject::Create("ball");
  ball->AddComponent<SpriteRenderer>()->sprite = "ball_red";
  ball->transform().SetPosition({0, 40, 0});
  engine.RunFrames(2);
  const int drawn = backend.framesDrawn();
  for (int i = 1; i <= 5; ++i) {
    // The ball goes from y 39 down to 35, moving in every frame yet staying out of view.
    ball->transform().SetPosition({0, 40.0f - static_cast<float>(i), 0});
    engine.Step();
  }
  EXPECT_EQ(backend.framesDrawn(), drawn) << "a move no one can see redrew the screen";
  EXPECT_TRUE(IsBackground(CentrePixel(backend, engine), background));

  ball->transform().SetPosition({0, 0, 0});
  engine.Step();
  // Two steps have run since the counter was last checked: the screenshot's frame inside
  // CentrePixel and the one with the ball in view. Both are drawn, hence two more.
  EXPECT_EQ(backend.framesDrawn(), drawn + 2) << "the ball coming into view was not drawn";
  EXPECT_FALSE(IsBackground(CentrePixel(backend, engine), background))
      << "the ball in the middle of the view is not on screen";
}

TEST_F(IdleRedrawTest, AnAimingLineIsDrawnAndItsMoveRedrawn) {
  ASSERT_TRUE(backend.ok());
  GameObject* camera = GameObject::Create("Main Camera");
  const Color background = camera->AddComponent<Camera>()->backgroundColor;
  auto* line = GameObject::Create("aim")->AddComponent<LineRenderer>();
  // The line runs through the origin, so it covers the centre pixel that is read next.
  line->points = {{-2, 0, 0}, {2, 0, 0}};
  line->width = 0.5f;
  line->color = Color{1, 0, 0, 1};
  EXPECT_FALSE(IsBackground(CentrePixel(backend, engine), background)) << "the line is not drawn";
  // Read after the screenshot's frame, so only the move below is counted.
  const int drawn = backend.framesDrawn();

  // Moving just one end, from (2, 0) to (2, 3), tilts the line while its other end stays put.
  line->SetPosition(1, {2, 3, 0});
  engine.Step();
  EXPECT_EQ(backend.framesDrawn(), drawn + 1) << "the line turning was not drawn";
}

// Each change to a still scene of two overlapping sprites is drawn in its frame.
struct StillSceneChange {
  // Becomes the end of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  std::string name;
  std::function<void(GameObject& front, GameObject& back)> change;
};

// The fixture is already a Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class StillSceneChangeTest : public IdleRedrawTest,
                             public ::testing::WithParamInterface<StillSceneChange> {};

TEST_P(StillSceneChangeTest, IsDrawnInItsFrame) {
  ASSERT_TRUE(backend.ok());
  GameObject::Create("Main Camera")->AddComponent<Camera>();
  GameObject* front = GameObject::Create("front");
  auto* frontSprite = front->AddComponent<SpriteRenderer>();
  frontSprite->sprite = "ball_red";
  frontSprite->sortingOrder = 2;
  GameObject* back = GameObject::Create("back");
  auto* backSprite = back->AddComponent<SpriteRenderer>();
  backSprite->sprite = "ball_green";
  backSprite->sortingOrder = 1;
  // Half a unit aside, so that the two sprites overlap without coinciding.
  back->transform().SetPosition({0.5f, 0, 0});
  // Lets the scene settle, so that its first drawing isn't counted as the change's.
  engine.RunFrames(10);
  const int drawn = backend.framesDrawn();

  GetParam().change(*front, *back);
  engine.Step();
  EXPECT_EQ(backend.framesDrawn(), drawn + 1);
  // Ten more frames catch a change that is never marked as drawn and would redraw the screen each
  // time.
  engine.RunFrames(10);
  EXPECT_EQ(backend.framesDrawn(), drawn + 1) << "the changed scene, still again, was redrawn";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StillSceneChangeTest,
    ::testing::Values(StillSceneChange{"OrderSwapped",
                                       [](GameObject& front, GameObject&) {
                                         // The order drops from 2 to 0, below the other sprite's
                                         // 1, so which one is on top changes though nothing moves.
                                         front.GetComponent<SpriteRenderer>()->sortingOrder = 0;
                                       }},
                      StillSceneChange{"SpriteSwapped",
                                       [](GameObject& front, GameObject&) {
                                         front.GetComponent<SpriteRenderer>()->sprite = "ball_blue";
                                       }},
                      StillSceneChange{"RendererDisabled",
                                       [](GameObject& front, GameObject&) {
                                         front.GetComponent<SpriteRenderer>()->enabled = false;
                                       }},
                      StillSceneChange{
                          "ObjectDeactivated",
                          [](GameObject&, GameObject& back) { back.SetActive(false); }},
                      StillSceneChange{"Turned",
                                       [](GameObject& front, GameObject&) {
                                         // A turn in place: the position stays the same, so the
                                         // rotation alone must cause the redraw.
                                         front.transform().SetRotation(Quaternion::Euler(0, 0, 30));
                                       }}),
    [](const ::testing::TestParamInfo<StillSceneChange>& testInfo) { return testInfo.param.name; });

TEST_F(IdleRedrawTest, AStillScreenIsDrawnOnceAndEveryChangeInItsOwnFrame) {
  ASSERT_TRUE(backend.ok());
  GameObject* camera = GameObject::Create("Main Camera");
  camera->AddComponent<Camera>();
  GameObject* ball = GameObject::Create("ball");
  ball->AddComponent<SpriteRenderer>()->sprite = "ball_red";

  engine.RunFrames(30);
  // Counted from the start of the run, so the 1 is the scene's first drawing and the other 29
  // frames add nothing.
  EXPECT_EQ(backend.framesDrawn(), 1) << "a screen where nothing moves was drawn again";

  for (int i = 1; i <= 10; ++i) {
    // Steps of a hundredth of a unit, so even a very small move has to count as a change.
    ball->transform().SetPosition({0.01f * static_cast<float>(i), 0, 0});
    engine.Step();
    EXPECT_EQ(backend.framesDrawn(), 1 + i) << "a move was not drawn in its frame";
  }
  ball->GetComponent<SpriteRenderer>()->color = Color{1, 1, 1, 0.5f};
  engine.Step();
  // One first drawing, ten moves and one colour change make 12, and the 30 still frames after it
  // must leave that number alone.
  EXPECT_EQ(backend.framesDrawn(), 12) << "a colour change was not drawn";
  engine.RunFrames(30);
  EXPECT_EQ(backend.framesDrawn(), 12);
}

}  // namespace
}  // namespace platform
