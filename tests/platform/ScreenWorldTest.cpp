// Screen points (window pixels, origin bottom-left) against world points
// through the main camera, and canvas layout against the screen, for a
// window the game fills and for one where it is letterboxed.
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/headless/HeadlessBackend.h"

using namespace platform;

namespace {

constexpr float kHalfWidth = 4;
// Half the view's height follows from the half width at 9:16, about 7.11 units, so the view is
// eight units across.
constexpr float kHalfHeight = 4 * 16.0f / 9.0f;
constexpr float kTolerance = 1e-3f;

// An 800 x 600 window with the game letterboxed to 9:16 in its middle.
class LetterboxedBackend : public HeadlessBackend {
 public:
  // At 600 high, 9:16 gives a width of 337.5; the bars share the other 462.5, and the left one is
  // taken as 231 whole pixels.
  LetterboxedBackend() : HeadlessBackend(800, 600) {}
  Viewport viewport() const override { return {231, 0, 337.5f, 600}; }
};

// A screen point and the world point it must match, in both directions; the label names the row in
// a failure message.
struct Correspondence {
  const char* where;
  Vec2 screen;
  Vec2 world;
};

// Builds the main camera over the given point, which becomes the centre of the view. Each test
// here creates its Engine first, since the object and camera are made within it.
Camera* MakeCamera(Vec2 at) {
  GameObject* o = GameObject::Create("Main Camera");
  o->SetTag("MainCamera");
  o->transform().SetPosition({at.x, at.y, -10});
  auto* camera = o->AddComponent<Camera>();
  camera->orthographicSize = kHalfHeight;
  return camera;
}

// Checks each direction against the table separately, then goes there and back. The separate
// checks matter: a round trip alone would pass if both conversions shared the same mistake.
void ExpectCorrespondences(const Camera& camera, std::initializer_list<Correspondence> table) {
  for (const Correspondence& c : table) {
    SCOPED_TRACE(c.where);
    Vec3 world = camera.ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(world.x, c.world.x, kTolerance);
    EXPECT_NEAR(world.y, c.world.y, kTolerance);
    Vec3 screen = camera.WorldToScreenPoint(c.world);
    EXPECT_NEAR(screen.x, c.screen.x, kTolerance);
    EXPECT_NEAR(screen.y, c.screen.y, kTolerance);
    Vec3 back = camera.ScreenToWorldPoint(camera.WorldToScreenPoint(c.world));
    EXPECT_NEAR(back.x, c.world.x, kTolerance);
    EXPECT_NEAR(back.y, c.world.y, kTolerance);
  }
}

void ExpectRect(Rect actual, Rect expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.width, expected.width, kTolerance);
  EXPECT_NEAR(actual.height, expected.height, kTolerance);
}

// Anchor and pivot are both the top-left corner, so the box hangs from that corner of the canvas.
// Its size is in reference pixels, which makes both the canvas's scale and its offset visible in
// the result.
RectTransform* MakeCornerBox(Transform& canvas) {
  auto* rect = GameObject::Create("Box", &canvas)->AddComponent<RectTransform>();
  rect->Anchor({0, 1});
  rect->pivot = {0, 1};
  rect->sizeDelta = {100, 50};
  return rect;
}

TEST(ScreenWorld, TheCornersAndCentreOfAFullWindowMeetTheEdgesOfTheView) {
  HeadlessBackend backend(450, 800);
  Engine engine(backend);
  Camera* camera = MakeCamera({0, 0});
  EXPECT_NEAR(camera->halfWidth(), kHalfWidth, kTolerance);
  ExpectCorrespondences(*camera, {
                                     {"bottom-left", {0, 0}, {-kHalfWidth, -kHalfHeight}},
                                     {"bottom-right", {450, 0}, {kHalfWidth, -kHalfHeight}},
                                     {"top-left", {0, 800}, {-kHalfWidth, kHalfHeight}},
                                     {"top-right", {450, 800}, {kHalfWidth, kHalfHeight}},
                                     {"centre", {225, 400}, {0, 0}},
                                 });
}

TEST(ScreenWorld, AMovedCameraShiftsTheWorldButNotTheScreen) {
  HeadlessBackend backend(450, 800);
  Engine engine(backend);
  Camera* camera = MakeCamera({1, -2});
  // The screen's centre must give the camera's own position. The corner shows that the shift is
  // added to the half extents without changing them: x is 1 - 4 = -3.
  ExpectCorrespondences(*camera, {
                                     {"centre", {225, 400}, {1, -2}},
                                     {"bottom-left", {0, 0}, {1 - kHalfWidth, -2 - kHalfHeight}},
                                 });
}

TEST(ScreenWorld, ALetterboxedViewKeepsEightUnitsAcrossInsideTheBars) {
  LetterboxedBackend backend;
  Engine engine(backend);
  Camera* camera = MakeCamera({0, 0});
  EXPECT_NEAR(camera->halfWidth(), kHalfWidth, kTolerance);
  // The right edge is 231 + 337.5 = 568.5 and the centre 231 + 168.75 = 399.75, so the bars count
  // towards the screen coordinates but not towards the view.
  ExpectCorrespondences(*camera,
                        {
                            {"bottom-left of the game", {231, 0}, {-kHalfWidth, -kHalfHeight}},
                            {"top-right of the game", {568.5f, 600}, {kHalfWidth, kHalfHeight}},
                            {"centre", {399.75f, 300}, {0, 0}},
                        });
}

TEST(ScreenWorld, TheCanvasScalesReferencePixelsByTheViewportWidth) {
  HeadlessBackend backend(450, 800);
  Engine engine(backend);
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  auto* full = GameObject::Create("Full", &canvas->transform())->AddComponent<RectTransform>();
  full->Stretch();
  ExpectRect(full->ScreenRect(), {0, 0, 450, 800});
  // The scale is 0.625, so the 100 x 50 box covers 62.5 x 31.25 pixels. Rects are given by their
  // bottom-left corner, hence y = 800 - 31.25 = 768.75.
  const float s = 450.0f / 720.0f;
  ExpectRect(MakeCornerBox(canvas->transform())->ScreenRect(), {0, 800 - 50 * s, 100 * s, 50 * s});
}

TEST(ScreenWorld, ALetterboxedCanvasSitsInsideTheBars) {
  LetterboxedBackend backend;
  Engine engine(backend);
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  auto* full = GameObject::Create("Full", &canvas->transform())->AddComponent<RectTransform>();
  full->Stretch();
  ExpectRect(full->ScreenRect(), {231, 0, 337.5f, 600});
  // The scale follows the game's width, not the window's 800: 337.5 / 720 = 0.46875. The box is
  // then 46.875 pixels wide and starts at the bar's edge, 231.
  const float s = 337.5f / 720.0f;
  ExpectRect(MakeCornerBox(canvas->transform())->ScreenRect(),
             {231, 600 - 50 * s, 100 * s, 50 * s});
}

}  // namespace
