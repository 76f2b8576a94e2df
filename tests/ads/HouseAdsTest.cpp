/*
 * Runs CompanyAds and ManagerMoreGames on a headless engine and checks which picture or buttons
 * they show and which links they open. Where timing matters, the tests step the engine by exact
 * frame counts and read the state on both sides of a change. Opened links go to the fixture's own
 * list instead of a browser. The tests compare that list whole, so an extra opening fails as
 * surely as a missing one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/CompanyAds.h"
#include "ads/ManagerMoreGames.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "platform/headless/HeadlessBackend.h"
#include "scenes/ClassWideState.h"

using platform::GameObject;

namespace {

class HouseAdsTest : public ::testing::Test {
 protected:
  // The members are already built when this body runs, so the engine exists before the class-wide
  // state is reset. The fixed seed makes the random first picture repeatable.
  HouseAdsTest() {
    ResetClassWideState();
    platform::Random::Seed(7);
    platform::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
  }
  ~HouseAdsTest() override {
    // The opener captures this fixture, so it must be replaced before the opened list is
    // destroyed.
    platform::Application::SetUrlOpener({});
    ResetClassWideState();
  }

  // The flags and lists are set after AddComponent but before the first Step, which is when the ad
  // starts and picks its picture.
  CompanyAds& HouseAd(bool autoSmall, bool fullScreen, bool sceneLoad) {
    GameObject* object = GameObject::Create("CompanyAds");
    // This name is in none of the GameImages, so a test can tell whether the ad has replaced the
    // picture.
    object->AddComponent<platform::Image>()->sprite = "scene_picture";
    object->AddComponent<platform::Button>();
    auto* ad = object->AddComponent<CompanyAds>();
    ad->AutoSmallAd = autoSmall;
    ad->FullScreenAd = fullScreen;
    ad->AdChangeOnNextSceneLoad = sceneLoad;
    // Images and links are matched by index: GameIndex 1 means game_b and the link ending in b.
    ad->GameImages = {"game_a", "game_b", "game_c"};
    ad->GameLinks = {"https://example.org/a", "https://example.org/b", "https://example.org/c"};
    return *ad;
  }
  static const std::string& Picture(const CompanyAds& ad) {
    return ad.GetComponent<platform::Image>()->sprite;
  }

  std::vector<std::string> opened;
  // The engine holds a reference to the backend, so the backend must be declared first and
  // destroyed last.
  platform::HeadlessBackend backend;
  platform::Engine engine{backend};
};

TEST_F(HouseAdsTest, TimedPictureChangesEvery1500FramesWhateverTheFrameRate) {
  // 1500 frames last 25 s at 1/60 and 75 s at 1/20, so a timer counting seconds would fail one of
  // the passes.
  for (double frameTime : {1.0 / 60, 1.0 / 20}) {
    backend.SetFrameTime(frameTime);
    CompanyAds& ad = HouseAd(true, false, false);
    engine.Step();  // starts: picks the first picture
    const int first = ad.GameIndex;
    EXPECT_EQ(Picture(ad), ad.GameImages[first]);

    // With the starting step this makes 1499 frames, one short of the change.
    engine.RunFrames(1498);
    EXPECT_EQ(ad.GameIndex, first) << frameTime;
    engine.RunFrames(1);
    EXPECT_EQ(ad.GameIndex, (first + 1) % 3) << frameTime;
    EXPECT_EQ(Picture(ad), ad.GameImages[ad.GameIndex]);
    engine.RunFrames(1500);
    EXPECT_EQ(ad.GameIndex, (first + 2) % 3) << frameTime;
    // Removes this ad so that it does not run on beside the one built in the next pass.
    platform::DestroyImmediate(&ad.gameObject());
  }
}

TEST_F(HouseAdsTest, WithNoModeThePictureNeverChanges) {
  CompanyAds& ad = HouseAd(false, false, false);
  // Long enough for two timed changes, at frames 1500 and 3000, had the timed mode been on.
  engine.RunFrames(4000);
  EXPECT_EQ(ad.GameIndex, 0);
  EXPECT_EQ(Picture(ad), "scene_picture");
}

TEST_F(HouseAdsTest, SceneLoadModePicksOnceAndKeepsItsPressable) {
  CompanyAds& ad = HouseAd(false, false, true);
  ad.IsAdCloseOnClick = true;
  engine.Step();
  const std::string picked = Picture(ad);
  EXPECT_NE(picked, "scene_picture");
  engine.RunFrames(3000);
  EXPECT_EQ(Picture(ad), picked);

  ad.GoToStoreButton();
  EXPECT_EQ(opened, std::vector<std::string>{ad.GameLinks[ad.GameIndex]});
  // The button stays enabled even though IsAdCloseOnClick is set.
  EXPECT_TRUE(ad.GetComponent<platform::Button>()->enabled);
}

TEST_F(HouseAdsTest, PressedFullScreenPromotionOpensItsGameAndStaysAway) {
  CompanyAds& ad = HouseAd(false, true, false);
  engine.Step();

  ad.GoToStoreButton();

  EXPECT_EQ(opened, std::vector<std::string>{ad.GameLinks[ad.GameIndex]});
  EXPECT_FALSE(ad.GetComponent<platform::Image>()->enabled);
  EXPECT_FALSE(ad.GetComponent<platform::Button>()->enabled);
  EXPECT_TRUE(ad.IsInvoking("ShowAdButtonAgain"));
  // Called directly instead of waiting for the pending invoke to come due.
  ad.ShowAdButtonAgain();
  EXPECT_TRUE(ad.GetComponent<platform::Button>()->enabled);
}

TEST_F(HouseAdsTest, MissingLinkIsLoggedNotOpened) {
  CompanyAds& ad = HouseAd(false, false, false);
  ad.GameLinks.clear();
  ad.GoToStoreButton();
  EXPECT_TRUE(opened.empty());
}

struct HalvesCase {
  const char* name;
  int buttons;
  // Buttons in the first half, rounded down: 7 buttons split into 3 and 4.
  int firstHalf;
};

void PrintTo(const HalvesCase& c, std::ostream* os) { *os << c.name; }

class MoreGamesHalvesTest : public HouseAdsTest,
                            public ::testing::WithParamInterface<HalvesCase> {};

TEST_P(MoreGamesHalvesTest, HalvesTakeTurnsEveryChangeTime) {
  const HalvesCase& c = GetParam();
  backend.SetFrameTime(0.0625);  // exact in binary: 80 frames are 5 s
  auto* panel = GameObject::Create("moreGames")->AddComponent<ManagerMoreGames>();
  panel->ChangeTime = 5;
  for (int i = 0; i < c.buttons; ++i) {
    panel->ButtonsGames.emplace_back(
        GameObject::Create("Game" + std::to_string(i), &panel->gameObject().transform()));
  }
  auto shown = [&] {
    std::vector<bool> active;
    for (auto& button : panel->ButtonsGames) active.push_back(button->activeSelf());
    return active;
  };
  // For seven buttons, true gives indices 0 to 2 active and false gives 3 to 6.
  auto firstHalfShown = [&](bool first) {
    std::vector<bool> expected;
    for (int i = 0; i < c.buttons; ++i) expected.push_back((i < c.firstHalf) == first);
    return expected;
  };

  engine.RunFrames(79);  // just under 5 s: nothing switched yet
  EXPECT_EQ(shown(), std::vector<bool>(c.buttons, true));
  engine.RunFrames(1);  // 5 s
  EXPECT_EQ(shown(), firstHalfShown(true));
  engine.RunFrames(80);  // 10 s
  EXPECT_EQ(shown(), firstHalfShown(false));
  engine.RunFrames(80);  // 15 s
  EXPECT_EQ(shown(), firstHalfShown(true));
}

INSTANTIATE_TEST_SUITE_P(Buttons, MoreGamesHalvesTest,
                         ::testing::Values(HalvesCase{"Twelve", 12, 6}, HalvesCase{"Seven", 7, 3}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(HouseAdsTest, MoreGamesButtonOpensItsLink) {
  auto* panel = GameObject::Create("moreGames")->AddComponent<ManagerMoreGames>();
  panel->FunctionButtonGame("https://example.org/game");
  // The file link must not reach the opener, so the list below holds just the https one.
  panel->FunctionButtonGame("file:///etc/passwd");
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/game"});
}

}  // namespace
