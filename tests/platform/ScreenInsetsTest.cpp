// A strip of the screen kept free (an ad banner's): the world camera and the
// canvases shrink whole into the picture beside it, a full-screen canvas
// still spans everything, and screen and world points keep meeting.
#include <gtest/gtest.h>

#include <string>

#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/ScreenInsets.h"
#include "platform/headless/HeadlessBackend.h"

using namespace platform;

namespace {

// Absolute, for pixels and world units alike. It also covers the rounding of the areas written
// below, such as 414.844 for 450 * 0.921875 = 414.84375.
constexpr float kTolerance = 1e-3f;
// A banner of 100 reference pixels on a 1280-tall screen.
constexpr float kBannerShare = 100.0f / 1280.0f;

void ExpectArea(const Viewport& actual, const Viewport& expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.width, expected.width, kTolerance);
  EXPECT_NEAR(actual.height, expected.height, kTolerance);
}

// The insets are shares of the screen's height, top first and bottom second: {0, 0.1f} keeps a
// tenth free at the bottom. Viewports count y upwards from the bottom, so a bottom strip raises
// the area's y and a top strip leaves it at 0.
struct AreaCase {
  const char* name;
  Viewport screen;
  ScreenInsets insets;
  Viewport area;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing case
// instead of the struct's raw bytes.
void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.name; }

class ContentAreaTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(ContentAreaTest, KeepsTheScreensShapeBesideTheStrips) {
  const AreaCase& c = GetParam();
  // Width shrinks by the same factor as height and the rest is split between left and right. For
  // the letterboxed case: 600 * 0.9 = 540 high, 337.5 * 0.9 = 303.75 wide, and x = 231 + (337.5 -
  // 303.75) / 2 = 247.875.
  const Viewport area = ContentArea(c.screen, c.insets);
  ExpectArea(area, c.area);
  if (c.area.height > 0) {
    EXPECT_NEAR(area.width / area.height, c.screen.width / c.screen.height, kTolerance);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Strips, ContentAreaTest,
    ::testing::Values(AreaCase{"NoStripIsTheWholeScreen", {0, 0, 450, 800}, {}, {0, 0, 450, 800}},
                      AreaCase{"ABottomBannerLiftsThePictureOntoIt",
                               {0, 0, 450, 800},
                               {0, kBannerShare},
                               {17.578f, 62.5f, 414.844f, 737.5f}},
                      AreaCase{"ATopBannerLowersThePictureUnderIt",
                               {0, 0, 450, 800},
                               {kBannerShare, 0},
                               {17.578f, 0, 414.844f, 737.5f}},
                      AreaCase{"ALetterboxedScreenKeepsItsOffsets",
                               {231, 0, 337.5f, 600},
                               {0, 0.1f},
                               {247.875f, 60, 303.75f, 540}},
                      AreaCase{"AStripPastAQuarterIsHeldToAQuarter",
                               {0, 0, 450, 800},
                               {0, 0.9f},
                               {56.25f, 200, 337.5f, 600}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

class ScreenInsetsTest : public ::testing::Test {
 protected:
  ScreenInsetsTest() {
    GameObject* o = GameObject::Create("Main Camera");
    o->SetTag("MainCamera");
    o->transform().SetPosition({0, 0, -10});
    camera = o->AddComponent<Camera>();
    // Half the visible height, about 7.11 units. On the 450 x 800 screen that makes half the width
    // 7.11 * 450 / 800 = 4, the figure the tests expect.
    camera->orthographicSize = 4 * 16.0f / 9.0f;
  }

  static GameObject* MakeCanvas(const std::string& name, bool fullScreen) {
    GameObject* o = GameObject::Create(name);
    o->AddComponent<Canvas>()->fullScreen = fullScreen;
    return o;
  }
  static RectTransform* MakeFull(GameObject& canvas) {
    auto* rect = GameObject::Create("Full", &canvas.transform())->AddComponent<RectTransform>();
    // Fills the parent, so the rect's ScreenRect is the area the canvas itself covers.
    rect->Stretch();
    return rect;
  }
  void KeepBottomBannerFree() { engine.SetScreenInsets({0, kBannerShare}); }
  float BannerTop() const { return kBannerShare * 800; }

  // Declared in this order because the engine takes the backend, and both must exist before the
  // constructor's body creates the camera object.
  HeadlessBackend backend{450, 800};
  Engine engine{backend};
  Camera* camera = nullptr;
};

TEST_F(ScreenInsetsTest, TheWorldsBottomEdgeSitsOnTheBannerAndPointsStillRoundTrip) {
  KeepBottomBannerFree();
  const float halfHeight = camera->halfHeight();
  EXPECT_NEAR(camera->halfWidth(), 4, kTolerance) << "eight units across, as without a banner";
  EXPECT_NEAR(camera->WorldToScreenPoint({0, -halfHeight, 0}).y, BannerTop(), kTolerance);
  EXPECT_NEAR(camera->WorldToScreenPoint({0, halfHeight, 0}).y, 800, kTolerance);
  for (Vec2 world : {Vec2{-4, -halfHeight}, Vec2{4, halfHeight}, Vec2{1.5f, -6.45f}}) {
    const Vec3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world));
    EXPECT_NEAR(back.x, world.x, kTolerance);
    EXPECT_NEAR(back.y, world.y, kTolerance);
  }
  // x = 225 is the middle of the screen, so y alone decides: the banner's top is at 62.5 pixels
  // and the two points lie at 61.5 and 63.5.
  EXPECT_FALSE(camera->ViewportContains({225, BannerTop() - 1, 0})) << "a touch on the banner";
  EXPECT_TRUE(camera->ViewportContains({225, BannerTop() + 1, 0}));
}

TEST_F(ScreenInsetsTest, AGameCanvasShrinksBesideTheBannerAndAFullScreenOneDoesNot) {
  RectTransform* game = MakeFull(*MakeCanvas("Canvas", false));
  RectTransform* ad = MakeFull(*MakeCanvas("Ad", true));
  // Set after both canvases are laid out, so the change has to reach rects that already exist.
  KeepBottomBannerFree();
  const Viewport area = engine.contentViewport();
  const Rect gameRect = game->ScreenRect();
  EXPECT_NEAR(gameRect.y, BannerTop(), kTolerance);
  EXPECT_NEAR(gameRect.x, area.x, kTolerance);
  EXPECT_NEAR(gameRect.width, area.width, kTolerance);
  EXPECT_NEAR(gameRect.height, area.height, kTolerance);
  EXPECT_EQ(ad->ScreenRect(), (Rect{0, 0, 450, 800}));

  engine.SetScreenInsets({});
  EXPECT_EQ(game->ScreenRect(), (Rect{0, 0, 450, 800})) << "the whole screen once the banner goes";
}

TEST_F(ScreenInsetsTest, AButtonReachingPastItsCanvasIsNotHitUnderTheBanner) {
  GameObject* canvas = MakeCanvas("Canvas", false);
  // Centred on the canvas's bottom edge: half of it hangs below the canvas.
  auto* rect = GameObject::Create("Low", &canvas->transform())->AddComponent<RectTransform>();
  rect->Anchor({0.5f, 0});
  // 80 of the 160 units hang below the canvas. At 737.5 / 1280 screen pixels per unit that is
  // about 46 pixels, so the rect reaches down to about 16 and the first press, at 57.5, is inside
  // the button's rect but outside its canvas.
  rect->sizeDelta = {200, 160};
  rect->gameObject().AddComponent<Image>();
  int clicks = 0;
  rect->gameObject().AddComponent<Button>()->onClick = [&clicks] { ++clicks; };
  KeepBottomBannerFree();

  for (float y : {BannerTop() - 5, BannerTop() + 5}) {
    backend.PressAt({225, y});
    engine.Step();
    backend.ReleaseAt({225, y});
    engine.Step();
  }
  EXPECT_EQ(clicks, 1) << "only the press above the banner's edge";
}

}  // namespace
