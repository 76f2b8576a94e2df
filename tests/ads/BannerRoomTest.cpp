// A shown banner has its own strip of the screen: the level (field, catapult,
// pots, boost buttons, HUD) and the map's and menu's buttons sit beside it,
// never under it, and a touch still aims exactly where the finger is.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsFixture.h"
#include "balls/ShotSceneFixture.h"
#include "field/DrawLine.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Prefs.h"
#include "platform/RectTransform.h"
#include "platform/SpriteRenderer.h"
#include "scenes/Scenes.h"
#include "vocabulary/ObjectNames.h"

using platform::Canvas;
using platform::GameObject;
using platform::Rect;
using platform::Vec2;

namespace {

// Tolerance for rounding in the world-to-screen conversion: a hundredth of a window pixel.
constexpr float kPixel = 0.01f;
constexpr std::array<const char*, 3> kBoostButtons{"FiveBallsBoostButton", "ColorBallBoostButton",
                                                   "FireBallBoostButton"};

// The drawn banner's rect in window pixels; none while no banner shows.
std::optional<Rect> BannerRect() {
  // Either step can come up empty, the overlay or its "Strip" child, and both count as no banner.
  GameObject* overlay = platform::Engine::Get().Find(object_names::kTestBanner);
  platform::Transform* strip = overlay ? overlay->transform().Find("Strip") : nullptr;
  if (!strip) return std::nullopt;
  return strip->gameObject().GetComponent<platform::RectTransform>()->ScreenRect();
}

Rect AsRect(const platform::Viewport& v) { return {v.x, v.y, v.width, v.height}; }

bool Overlap(Rect a, Rect b) {
  // Strict comparisons let edges touch: a button starting at y 100 does not overlap a strip that
  // covers 0 to 100.
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

Vec2 OnScreen(Vec2 world) { return platform::Camera::main()->WorldToScreenPoint(world).xy(); }

// The lowest screen point of the camera's picture.
float PictureBottom() {
  const platform::Camera& camera = *platform::Camera::main();
  // Half the view's height below the camera's centre, converted to pixels. Screen y grows upwards,
  // so this is 0 when the picture fills the window and rises when room is made for a bottom
  // banner.
  return OnScreen(camera.transform().position().xy() - Vec2{0, camera.halfHeight()}).y;
}

// The game's own canvases: everything but the ads drawn over the whole screen.
std::vector<Canvas*> GameCanvases() {
  std::vector<Canvas*> found;
  for (Canvas* canvas : Canvas::InDrawOrder()) {
    if (!canvas->fullScreen) found.push_back(canvas);
  }
  return found;
}

// --- In a level ---

class BannerInLevelTest : public ShotSceneFixture {
 protected:
  void SetUp() override {
    ShotSceneFixture::SetUp();
    // Must come before the settings below, since it puts the simulated networks back to their
    // defaults and would wipe them out.
    ResetSimulatedAds();
    AdSimulation::drawPanels = true;
    // The start's splash closes at once instead of standing over the level.
    AdSimulation::Network(AdNetwork::StartApp).showSeconds = 0;
  }
  void TearDown() override {
    ResetSimulatedAds();
    ShotSceneFixture::TearDown();
  }

  // The level in play with the mediator started, as the scenes bring it: it
  // asks for the banner at the bottom.
  void PlayWithTheBanner() {
    PlayLevel(kOneTopRow);
    ads = GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    RunUntil([] { return BannerRect().has_value(); }, 30);
    ASSERT_TRUE(BannerRect()) << "the banner never showed";
    // Waits for the start's ad to go as well, so that it cannot stand over the level when a test
    // touches the screen.
    RunUntil([] { return !platform::Engine::Get().Find(object_names::kTestAd); }, 30);
  }

  // Needs a banner on screen, because the optional is read unchecked. A test that hides the banner
  // has to save this value first.
  float BannerTop() const { return BannerRect()->y + BannerRect()->height; }

  // The bottom of each pot's picture, in window pixels.
  std::vector<float> PotBottoms() const {
    std::vector<float> bottoms;
    for (GameObject* pot : Find("Pots")->transform().children()) {
      const auto* sprite = pot->GetComponent<platform::SpriteRenderer>();
      // The position is the sprite's centre and size.y is taken in world units, so half of it is
      // subtracted before the conversion to pixels.
      bottoms.push_back(OnScreen(pot->transform().position().xy() - Vec2{0, sprite->size.y / 2}).y);
    }
    return bottoms;
  }

  AdsManager* ads = nullptr;
};

TEST_F(BannerInLevelTest, WhileTheBottomBannerShowsNothingOfTheLevelLiesUnderIt) {
  PlayWithTheBanner();
  const float bannerTop = BannerTop();
  EXPECT_GE(PictureBottom(), bannerTop - kPixel) << "the world's picture reaches under the banner";
  const std::vector<float> pots = PotBottoms();
  ASSERT_EQ(pots.size(), 5u);
  for (size_t i = 0; i < pots.size(); ++i) {
    // Strictly above the strip, whereas the buttons below may rest against its edge.
    EXPECT_GT(pots[i], bannerTop) << "pot " << i + 1 << " is under the banner";
  }
  EXPECT_GT(OnScreen(Find("boxCatapult")->transform().position().xy()).y, bannerTop);
  for (const char* name : kBoostButtons) {
    GameObject* button = Find(name);
    ASSERT_NE(button, nullptr) << name;
    EXPECT_GE(button->GetComponent<platform::RectTransform>()->ScreenRect().y, bannerTop) << name;
  }
  const platform::Viewport screen = backend.viewport();
  // Area is given the whole window and returns the part the canvas occupies, so its lower edge
  // shows whether the canvas made room.
  for (Canvas* canvas : GameCanvases()) {
    EXPECT_GE(canvas->Area(screen).y, bannerTop - kPixel) << canvas->gameObject().name();
  }
}

TEST_F(BannerInLevelTest, OnceTheBannerIsHiddenTheLevelFillsTheWholeScreenAgain) {
  PlayWithTheBanner();
  const float bannerTop = BannerTop();
  ads->HideBanner();
  // One frame is enough for the camera and the canvases to take the freed strip back.
  engine.Step();

  EXPECT_FALSE(BannerRect());
  EXPECT_NEAR(PictureBottom(), 0, kPixel);
  // Compared with the strip's old top edge: a pot below it now stands where the banner was, which
  // shows that the level really moved.
  EXPECT_LT(PotBottoms().front(), bannerTop) << "the pots went back down to the screen's edge";
  const platform::Viewport screen = backend.viewport();
  for (Canvas* canvas : GameCanvases()) {
    EXPECT_EQ(AsRect(canvas->Area(screen)), AsRect(screen)) << canvas->gameObject().name();
  }
}

// Two screen directions agree when they point the same way.
void ExpectSameDirection(Vec2 along, Vec2 towards, const char* what) {
  const Vec2 a = along.Normalized(), b = towards.Normalized();
  // The cross product of unit vectors is the sine of the angle between them, so 1e-3 allows about
  // 0.06 degrees. It is also 0 for opposite directions: (1,0) and (-1,0) pass here, and only their
  // dot product of -1 fails the next check.
  EXPECT_NEAR(a.x * b.y - a.y * b.x, 0, 1e-3f) << what;
  EXPECT_GT(Vec2::Dot(a, b), 0) << what;
}

TEST_F(BannerInLevelTest, ATouchAimsAndShootsAtTheScreenPointUnderTheFinger) {
  PlayWithTheBanner();
  const Vec2 finger{300, 520};
  backend.PressAt(finger);
  engine.Step();
  engine.Step();
  // The aim line is kept in world coordinates. Converting it through the camera compares what the
  // player sees with the finger's pixels, which would disagree if aiming ignored the room made for
  // the banner.
  const Vec2 catapult = OnScreen(DrawLine::waypoints[0]);
  ExpectSameDirection(OnScreen(DrawLine::waypoints[1]) - catapult, finger - catapult,
                      "the aim line as drawn points at the finger");

  // Taken before the release, so the checks below follow the ball that was being aimed.
  GameObject* shot = CatapultBall();
  backend.ReleaseAt(finger);
  engine.Step();
  // Lets the ball get clear of the catapult, since its direction is measured from there and needs
  // some distance.
  for (int i = 0; i < 5; ++i) engine.Step();
  ASSERT_TRUE(shot->GetComponent<ball>()->launched) << "the release fired nothing";
  ExpectSameDirection(OnScreen(shot->transform().position().xy()) - catapult, finger - catapult,
                      "the shot as drawn flies at the finger");
}

TEST_F(BannerInLevelTest, ALiftOnTheBannerFiresNothing) {
  PlayWithTheBanner();
  const Vec2 onTheBanner = BannerRect()->center();
  GameObject* shot = CatapultBall();
  // Press and release both happen at the strip's centre, a point outside the level's picture, so
  // the ball must stay on the catapult.
  backend.PressAt(onTheBanner);
  engine.Step();
  backend.ReleaseAt(onTheBanner);
  engine.Step();
  engine.Step();
  EXPECT_FALSE(shot->GetComponent<ball>()->launched);
}

// --- In every scene, at every edge ---

struct SceneBanner {
  const char* name;
  const char* scene;
  BannerSizeAndPosition place;
};

void PrintTo(const SceneBanner& c, std::ostream* os) { *os << c.name; }

class BannerInSceneTest : public AdsFixture, public ::testing::WithParamInterface<SceneBanner> {
 protected:
  // The base constructor has already reset the simulated ads, so the settings made here last into
  // the test. Preferences are closed before the level is written, which keeps the value out of any
  // stored file.
  BannerInSceneTest() {
    platform::Prefs::Close();  // in memory only
    platform::Prefs::SetInt("OpenLevel", 1);
    AdSimulation::drawPanels = true;
    AdSimulation::Network(AdNetwork::StartApp).showSeconds = 0;
    RegisterScenes(engine);
  }
};

TEST_P(BannerInSceneTest, NoButtonOfTheSceneLiesUnderTheBanner) {
  const SceneBanner& c = GetParam();
  engine.LoadSceneNow(c.scene);
  Frames(3);
  AdmobScript& admob = *AdsManager::Instance()->admob;
  // The scene's mediator has already started with its own banner place, so the new place takes
  // effect through a fresh request; the frames after it let the banner load and the layout follow.
  admob.bannerType = c.place;
  admob.RequestBanner();
  Frames(3);
  ASSERT_TRUE(BannerRect()) << "the banner never showed";
  const Rect banner = *BannerRect();

  int buttons = 0;
  for (Canvas* canvas : GameCanvases()) {
    for (GameObject* object : canvas->ObjectsInDrawOrder()) {
      // Other objects, such as backgrounds, may lie under the strip; only what can be tapped is
      // checked.
      if (!object->GetComponent<platform::Button>()) continue;
      ++buttons;
      const Rect rect = object->GetComponent<platform::RectTransform>()->ScreenRect();
      EXPECT_FALSE(Overlap(rect, banner)) << object->name() << " is under the banner";
    }
  }
  // Without this count, a scene that failed to build its buttons would pass with nothing compared.
  EXPECT_GT(buttons, 0) << "the scene shows no button to check";
}

// Both screen edges and both banner kinds are covered, though not in every scene; GameSmartTopLeft
// adds a corner placement.
INSTANTIATE_TEST_SUITE_P(
    Scenes, BannerInSceneTest,
    ::testing::Values(
        SceneBanner{"MenuBottom", "menu", BannerSizeAndPosition::BannerBottomCenter},
        SceneBanner{"MenuTop", "menu", BannerSizeAndPosition::BannerTopCenter},
        SceneBanner{"MapTop", "map", BannerSizeAndPosition::BannerTopCenter},
        SceneBanner{"MapSmartBottom", "map", BannerSizeAndPosition::SmartBannerBottomCenter},
        SceneBanner{"GameBottom", "game", BannerSizeAndPosition::BannerBottomCenter},
        SceneBanner{"GameSmartTopLeft", "game", BannerSizeAndPosition::SmartBannerTopLeft}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
