// What the drawn ad cards tell the player, as the window shows them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "ads/AdsFixture.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "vocabulary/ObjectNames.h"

namespace {

using enum AdNetwork;

// Panels are drawn in these tests, so an ad on screen is a scene object whose texts can be read
// and which Escape can close.
class AdCardTest : public AdsFixture {
 protected:
  AdCardTest() { AdSimulation::drawPanels = true; }

  // Every text of the ad cards on screen, lower-cased, one a line.
  std::string CardTexts() const {
    std::string all;
    for (platform::Text* text : engine.FindObjectsOfType<platform::Text>()) {
      // The search covers the texts of the whole scene. Climbing to the topmost ancestor keeps
      // those under a "TestAd" root, however deep they sit, and drops the game's own.
      const platform::Transform* root = &text->gameObject().transform();
      while (root->parent()) root = root->parent();
      if (root->gameObject().name() == object_names::kTestAd) all += text->text() + "\n";
    }
    // Lower case lets one search for "reward" catch any capitalisation. The lambda takes unsigned
    // char because std::tolower is undefined for negative char values.
    std::transform(all.begin(), all.end(), all.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return all;
  }
};

struct VideoCardCase {
  const char* name;
  bool admobFills;
  // A member pointer, so one test body can drive each of the mediator's entry points.
  void (AdsManager::*request)();
  bool rewarded;
};

// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const VideoCardCase& c, std::ostream* os) { *os << c.name; }

class VideoCardTest : public AdCardTest, public ::testing::WithParamInterface<VideoCardCase> {};

TEST_P(VideoCardTest, OnlyARewardedVideoSpeaksOfAReward) {
  const VideoCardCase& c = GetParam();
  // Set before the mediator starts, so that whatever it loads at the start already meets this
  // setting.
  Network(AdMob).loadSucceeds = c.admobFills;
  AdsManager& ads = StartMediator();
  RewardProbe& shop = ArmedProbe();

  (ads.*c.request)();
  // About one second in, while a rewarded card should still be counting down; the second reading
  // below is taken once the show has run its length.
  Frames(60);
  ASSERT_EQ(TestAdPanel::showing(), 1);
  const std::string during = CardTexts();
  FramesForAShow();
  const std::string atTheEnd = CardTexts();
  backend.TapKey(platform::KeyCode::Escape);
  Frames(3);

  // Comparing two bools checks both directions: the phrase must be there for a rewarded video and
  // must be missing for a plain one.
  EXPECT_EQ(during.find("reward in ") != std::string::npos, c.rewarded) << during;
  EXPECT_EQ(atTheEnd.find("reward earned!") != std::string::npos, c.rewarded) << atTheEnd;
  if (!c.rewarded) {
    // Not even the placement's name may promise one.
    EXPECT_EQ((during + atTheEnd).find("reward"), std::string::npos) << during << atTheEnd;
  }
  EXPECT_EQ(shop.completed, c.rewarded ? 1 : 0);
  EXPECT_EQ(TestAdPanel::showing(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Videos, VideoCardTest,
    ::testing::Values(VideoCardCase{"EngineFirstPlainVideo", true,
                                    &AdsManager::ShowEngineOrInterstitialAd, false},
                      VideoCardCase{"PlainVideoWhenAdmobHasNone", false,
                                    &AdsManager::ShowInterstitialOrEngineAd, false},
                      VideoCardCase{
                          "GemPackVideo", true,
                          &AdsManager::ShowEngineRewardedOrAdmobRewardedOrStartAppRewarded, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A video that loads while another ad is up waits for the screen to be free.
TEST_F(AdCardTest, LateVideoNeverComesUpOverAnotherAd) {
  AdsManager& ads = StartMediator();
  ArmedProbe();
  // Resetting the engine's ads and dropping the AdMob rewarded ad leave StartApp to serve the
  // reward request, and its one-second load makes that video arrive after the interstitial is up.
  EngineAds::Reset();
  ads.admob->rewardedAd.reset();
  Network(StartApp).loadSeconds = 1;
  ads.ShowInterstitialOrEngineAd();
  ads.ShowEngineRewardedOrAdmobRewardedOrStartAppRewarded();

  // Three seconds is well past the one-second load, so the video is ready by now and is held back
  // only by the ad on screen.
  Frames(3 * 60);
  EXPECT_EQ(TestAdPanel::showing(), 1);
  EXPECT_EQ(CardTexts().find("reward"), std::string::npos) << CardTexts();
  backend.TapKey(platform::KeyCode::Escape);  // the interstitial goes
  Frames(3);
  EXPECT_EQ(TestAdPanel::showing(), 1);
  EXPECT_NE(CardTexts().find("reward in "), std::string::npos) << CardTexts();
}

// --- The start's splash ---

struct SplashCase {
  const char* name;
  bool offline, startAppFills;
  float loadSeconds;
  // The expected outcome: a load of 2 seconds still gets its splash and one of 4 does not, so the
  // mediator's wait must end between the two.
  bool shown;
};

void PrintTo(const SplashCase& c, std::ostream* os) { *os << c.name; }

class SplashTest : public AdCardTest, public ::testing::WithParamInterface<SplashCase> {};

TEST_P(SplashTest, ShowsOnlyWhenItsAdLoadsInTime) {
  const SplashCase& c = GetParam();
  AdSimulation::offline = c.offline;
  Network(StartApp).loadSucceeds = c.startAppFills;
  Network(StartApp).loadSeconds = c.loadSeconds;
  // The component is added only after the settings above, since the splash belongs to the
  // mediator's start.
  platform::GameObject::Create("AdsManager")->AddComponent<AdsManager>();

  // Long enough for a late splash to come, short of a shown one's end.
  Frames(static_cast<int>((c.loadSeconds + 1) * 60));

  // The first count is of panels on screen now, the second of splashes shown; together they tell a
  // splash from some other ad.
  EXPECT_EQ(TestAdPanel::showing(), c.shown ? 1 : 0);
  EXPECT_EQ(StartAppSdk::splashesShown(), c.shown ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Start, SplashTest,
                         ::testing::Values(SplashCase{"Online", false, true, 0, true},
                                           SplashCase{"LoadsWithinTheWait", false, true, 2, true},
                                           SplashCase{"Offline", true, true, 0, false},
                                           SplashCase{"StartAppFailsToLoad", false, false, 0,
                                                      false},
                                           SplashCase{"StartAppTooSlow", false, true, 4, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
