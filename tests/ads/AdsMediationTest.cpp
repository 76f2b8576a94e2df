/*
 * Drives the mediator against simulated ad networks and checks which network serves a request,
 * what the shop's callbacks receive, and how start-up and the exit flow behave. A test sets the
 * networks' behaviour, starts the mediator so that its first loads are answered, arms a probe as
 * the reward receiver, makes a request and then runs frames, because results arrive in later
 * frames. Settings made before the start shape the first loads, while those made after it affect
 * only later loads and shows. Outcomes are read from the probe's counters, the mediator's request
 * list and the caught log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ads/AdsFixture.h"
#include "ads/AdsManager.h"
#include "ads/StartAppAd.h"
#include "ads/StartAppSdk.h"
#include "ads/TestAdPanel.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Input.h"

namespace {

using enum AdNetwork;

class AdsMediationTest : public AdsFixture {
 protected:
  // Looks for the exact text in the mediator's own list, which holds only its most recent
  // requests, so it suits checks made soon after the request.
  bool Requested(const AdsManager& ads, std::string_view request) const {
    return std::find(ads.requests.begin(), ads.requests.end(), request) != ads.requests.end();
  }
};

// --- Which network serves a gem pack ---

struct RewardedOrderCase {
  const char* name;
  bool engineFills, admobFills, startAppFills;
  const char* shownBy;  // the mediator's show request, or "" when none
};

// GoogleTest finds this overload through the argument's namespace and prints the case by name in a
// failure message, where it would otherwise dump the struct's raw bytes.
void PrintTo(const RewardedOrderCase& c, std::ostream* os) { *os << c.name; }

class RewardedOrderTest : public AdsMediationTest,
                          public ::testing::WithParamInterface<RewardedOrderCase> {};

TEST_P(RewardedOrderTest, GemPackGoesToTheFirstReadyNetworkAndRewardsOnce) {
  const RewardedOrderCase& c = GetParam();
  // Fill is decided before the mediator starts because its first loads go out during start-up;
  // changed later, an ad already loaded would still count as ready.
  Network(EngineAds).loadSucceeds = c.engineFills;
  Network(AdMob).loadSucceeds = c.admobFills;
  Network(StartApp).loadSucceeds = c.startAppFills;
  AdsManager& ads = StartMediator();
  RewardProbe& shop = ArmedProbe();

  ads.ShowEngineRewardedOrAdmobRewardedOrStartAppRewarded();
  FramesForAShow();

  const bool served = *c.shownBy != '\0';
  if (served) {
    EXPECT_TRUE(Requested(ads, c.shownBy));
  }
  for (const char* other :
       {"ShowEngineRewardedAd", "ShowAdmobRewardedVideoAd", "ShowStartAppRewardedVideo"}) {
    // The string_view makes this a comparison of text. Two plain char pointers would be compared
    // by address, and equal literals need not share one.
    if (std::string_view(other) != c.shownBy) {
      EXPECT_FALSE(Requested(ads, other)) << other;
    }
  }
  // A served request must complete once and not fail; an unserved one must fail once, so the shop
  // gets exactly one answer either way.
  EXPECT_EQ(shop.completed, served ? 1 : 0);
  EXPECT_EQ(shop.failed, served ? 0 : 1);
  EXPECT_EQ(Logged(" Rewarded Ad is not Loaded. "), !served);
}

// In AdmobWhenEngineAdsHasNone the fills are false, true, true: the engine's network is passed
// over, AdMob shows although StartApp is ready too, and the probe ends at completed 1, failed 0.
INSTANTIATE_TEST_SUITE_P(
    Networks, RewardedOrderTest,
    ::testing::Values(
        RewardedOrderCase{"EngineAdsEvenWithAdmobLoaded", true, true, true, "ShowEngineRewardedAd"},
        RewardedOrderCase{"AdmobWhenEngineAdsHasNone", false, true, true,
                          "ShowAdmobRewardedVideoAd"},
        RewardedOrderCase{"StartAppLast", false, false, true, "ShowStartAppRewardedVideo"},
        RewardedOrderCase{"NoneReadyFailsOnce", false, false, false, ""}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct OtherOrderCase {
  const char* name;
  // A pointer to the mediator method under test, so that one test body can run both orders; it is
  // called through ads.*.
  void (AdsManager::*request)();
  bool fill;
  const char* shownBy;
};

void PrintTo(const OtherOrderCase& c, std::ostream* os) { *os << c.name; }

class OtherRewardedOrderTest : public AdsMediationTest,
                               public ::testing::WithParamInterface<OtherOrderCase> {};

TEST_P(OtherRewardedOrderTest, ServeInTheirOrderAndReportNoFailure) {
  const OtherOrderCase& c = GetParam();
  // All three networks get the same fill, so when they are ready the order of preference alone
  // decides who shows.
  for (AdNetwork n : {EngineAds, AdMob, StartApp}) Network(n).loadSucceeds = c.fill;
  AdsManager& ads = StartMediator();
  RewardProbe& shop = ArmedProbe();

  (ads.*c.request)();
  FramesForAShow();

  if (c.fill) {
    EXPECT_TRUE(Requested(ads, c.shownBy));
    EXPECT_EQ(shop.completed, 1);
  } else {
    EXPECT_TRUE(Logged(" Rewarded Ad is not Loaded. "));
  }
  // Holds in both branches: with nothing ready these two orders log the notice but leave the
  // failure callback alone, unlike the engine-first order, which reports one failure.
  EXPECT_EQ(shop.failed, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, OtherRewardedOrderTest,
    ::testing::Values(
        OtherOrderCase{"AdmobFirst",
                       &AdsManager::ShowAdmobRewardedOrEngineRewardedOrStartAppRewarded, true,
                       "ShowAdmobRewardedVideoAd"},
        OtherOrderCase{"StartAppFirst",
                       &AdsManager::ShowStartAppRewardedOrAdmobRewardedOrEngineRewarded, true,
                       "ShowStartAppRewardedVideo"},
        OtherOrderCase{"AdmobFirstNoneReady",
                       &AdsManager::ShowAdmobRewardedOrEngineRewardedOrStartAppRewarded, false, ""},
        OtherOrderCase{"StartAppFirstNoneReady",
                       &AdsManager::ShowStartAppRewardedOrAdmobRewardedOrEngineRewarded, false,
                       ""}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// --- How a shown video ends ---

struct VideoEndCase {
  const char* name;
  AdNetwork network;
  SimulatedVideo video;
  // Calls expected on the probe. A skipped video expects 0 and 0, since it earns no reward and is
  // no failure either.
  int completed, failed;
  const char* line;  // "" when the path writes none of its own
};

void PrintTo(const VideoEndCase& c, std::ostream* os) { *os << c.name; }

class VideoEndTest : public AdsMediationTest, public ::testing::WithParamInterface<VideoEndCase> {};

TEST_P(VideoEndTest, OnlyAWatchedVideoRewardsAndOnlyAFailureWarns) {
  const VideoEndCase& c = GetParam();
  // Only the network under test fills.
  for (AdNetwork n : {EngineAds, AdMob, StartApp}) Network(n).loadSucceeds = n == c.network;
  // Set before the request, so the show that follows ends this way. With one network filling, the
  // engine-first request falls through to it whatever its place in the order.
  Network(c.network).video = c.video;
  AdsManager& ads = StartMediator();
  RewardProbe& shop = ArmedProbe();

  ads.ShowEngineRewardedOrAdmobRewardedOrStartAppRewarded();
  FramesForAShow();

  EXPECT_EQ(shop.completed, c.completed);
  EXPECT_EQ(shop.failed, c.failed);
  if (*c.line) {
    EXPECT_TRUE(Logged(c.line)) << c.line;
  }
}

// EngineFails, for example, loads normally and breaks only at the show, so the request is
// accepted, the probe ends at completed 0, failed 1, and the log carries the network's failure
// line.
INSTANTIATE_TEST_SUITE_P(
    Results, VideoEndTest,
    ::testing::Values(
        VideoEndCase{"EngineWatched", EngineAds, SimulatedVideo::Watched, 1, 0,
                     "Video completed - Offer a reward to the player"},
        VideoEndCase{"EngineSkipped", EngineAds, SimulatedVideo::Skipped, 0, 0,
                     "Video was skipped - Do NOT reward the player"},
        VideoEndCase{"EngineFails", EngineAds, SimulatedVideo::FailsToShow, 0, 1,
                     "Video failed to show"},
        VideoEndCase{"AdmobWatched", AdMob, SimulatedVideo::Watched, 1, 0,
                     "HandleRewardedAdRewarded event received for 1 Reward"},
        VideoEndCase{"AdmobClosedEarly", AdMob, SimulatedVideo::Skipped, 0, 0,
                     "HandleRewardedAdClosed event received"},
        VideoEndCase{"AdmobFailsToShow", AdMob, SimulatedVideo::FailsToShow, 0, 1,
                     "HandleRewardedAdFailedToShow event received with message: The ad could not "
                     "be shown"},
        VideoEndCase{"StartAppWatched", StartApp, SimulatedVideo::Watched, 1, 0, "VideoCompleted"},
        VideoEndCase{"StartAppFails", StartApp, SimulatedVideo::FailsToShow, 0, 1, ""}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(AdsMediationTest, AdmobVideoClosedEarlyLogsOnlyTheClose) {
  Network(EngineAds).loadSucceeds = false;
  Network(AdMob).video = SimulatedVideo::Skipped;
  AdsManager& ads = StartMediator();
  RewardProbe& shop = ArmedProbe();
  // Start-up has written lines of its own; clearing them leaves only what this show logs for the
  // search below.
  log.clear();

  ads.ShowEngineRewardedOrAdmobRewardedOrStartAppRewarded();
  FramesForAShow();

  EXPECT_EQ(shop.completed + shop.failed, 0);
  EXPECT_TRUE(Logged("HandleRewardedAdClosed event received"));
  // A search for part of a line: "HandleRewardedAdRewarded event received" contains "Rewarded
  // event", while "HandleRewardedAdClosed event received" does not.
  for (const std::string& line : log) EXPECT_EQ(line.find("Rewarded event"), std::string::npos);
}

TEST_F(AdsMediationTest, FailedReloadAfterAWatchedVideoStillShowsTheNotice) {
  Network(EngineAds).loadSucceeds = false;
  AdsManager& ads = StartMediator();
  RewardProbe& shop = ArmedProbe();
  // The video is in; the load that follows its show finds no fill.
  Network(AdMob).loadSucceeds = false;

  ads.ShowEngineRewardedOrAdmobRewardedOrStartAppRewarded();
  FramesForAShow();

  // Both counters reach 1: the watched video completes, then the failed reload reaches the same
  // receiver as a failure. A completion therefore does not silence a later load failure.
  EXPECT_EQ(shop.completed, 1);
  EXPECT_EQ(shop.failed, 1);
  EXPECT_TRUE(Logged("HandleRewardedAdFailedToLoad event received with message: No fill"));
}

TEST_F(AdsMediationTest, NetworkReportingTheRewardTwiceCreditsOnce) {
  StartMediator();
  RewardProbe& shop = ArmedProbe();

  // Calls the result handler directly, with no ad shown, to deliver the same result twice. Before
  // "::" the compiler considers only types and namespaces, so EngineAds here is not the AdNetwork
  // enumerator of that name.
  AdsManager::HandleShowRewardedResult(EngineAds::ShowResult::Finished);
  AdsManager::HandleShowRewardedResult(EngineAds::ShowResult::Finished);

  EXPECT_EQ(shop.completed, 1);
}

TEST_F(AdsMediationTest, RewardOfAShopThatIsGoneIsStillCredited) {
  AdsManager& ads = StartMediator();
  RewardProbe& shop = ArmedProbe();
  int orphaned = 0;
  // Recorded over the callbacks from Arm(), whose counters live in the probe and would vanish with
  // it. This counter belongs to the test and is still there when the result arrives.
  RewardReceiver::Record(
      shop, [] {}, [] {}, [&orphaned] { ++orphaned; });

  ads.ShowEngineRewardedOrAdmobRewardedOrStartAppRewarded();
  // The shop goes after the show was requested but before its result, which must then take the
  // third callback instead of the completed one.
  platform::Destroy(&shop.gameObject());
  FramesForAShow();

  EXPECT_EQ(orphaned, 1);
}

TEST_F(AdsMediationTest, ResultsBeforeAnyPackWasChosenOnlyLog) {
  Network(AdMob).loadSucceeds = false;
  // No probe is armed, so AdMob's failed first load reaches the handlers with no receiver
  // recorded; the line must still be logged and no receiver may appear.
  StartMediator();
  EXPECT_TRUE(Logged("HandleRewardedAdFailedToLoad event received with message: No fill"));
  EXPECT_FALSE(RewardReceiver::recorded());
}

// --- Interstitials ---

struct InterstitialCase {
  const char* name;
  bool engineFills, admobFills;
  bool engineFirst;  // ShowEngineOrInterstitialAd instead of ShowInterstitialOrEngineAd
  const char* shownBy;
};

void PrintTo(const InterstitialCase& c, std::ostream* os) { *os << c.name; }

class InterstitialOrderTest : public AdsMediationTest,
                              public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(InterstitialOrderTest, PicksByPreferenceAndReadiness) {
  const InterstitialCase& c = GetParam();
  Network(EngineAds).loadSucceeds = c.engineFills;
  Network(AdMob).loadSucceeds = c.admobFills;
  AdsManager& ads = StartMediator();
  // Kept only to compare addresses and not to be dereferenced, since an AdMob show replaces the
  // object it points to.
  AdMobInterstitial* before = ads.admob->interstitial.get();

  if (c.engineFirst) {
    ads.ShowEngineOrInterstitialAd();
  } else {
    ads.ShowInterstitialOrEngineAd();
  }
  Frames(2);

  const std::string_view shown = c.shownBy;
  // The two networks are told apart by different traces: the engine's by the mediator's request
  // entry, AdMob's by its opened event in the log. Checking both for equality also proves that the
  // other one stayed quiet.
  EXPECT_EQ(Requested(ads, "ShowEngineAd"), shown == "EngineAds");
  EXPECT_EQ(Logged("HandleInterstitialOpened event received"), shown == "AdMob");
  // An AdMob show loads the next interstitial at once.
  EXPECT_EQ(ads.admob->interstitial.get() != before, shown == "AdMob");
}

// EngineFirstFallsToAdmob has fills false and true with the engine preferred: no ShowEngineAd
// entry, one opened event in the log, and a new interstitial object.
INSTANTIATE_TEST_SUITE_P(
    Orders, InterstitialOrderTest,
    ::testing::Values(InterstitialCase{"AdmobFirstBothReady", true, true, false, "AdMob"},
                      InterstitialCase{"AdmobFirstFallsToEngine", true, false, false, "EngineAds"},
                      InterstitialCase{"AdmobFirstNoneReady", false, false, false, ""},
                      InterstitialCase{"EngineFirstBothReady", true, true, true, "EngineAds"},
                      InterstitialCase{"EngineFirstFallsToAdmob", false, true, true, "AdMob"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(AdsMediationTest, NoInterstitialOverAVideoThatIsStillShowing) {
  AdsManager& ads = StartMediator();
  ArmedProbe();
  ads.ShowEngineRewardedOrAdmobRewardedOrStartAppRewarded();
  log.clear();

  // No frame has run since the rewarded request, so the video must count as showing from the
  // moment it is asked for.
  ads.ShowInterstitialOrEngineAd();
  ads.ShowEngineOrInterstitialAd();
  Frames(2);

  EXPECT_FALSE(Logged("HandleInterstitialOpened event received"));
  EXPECT_EQ(std::count(ads.requests.begin(), ads.requests.end(), "ShowEngineAd"), 0);
  FramesForAShow();
  // The same call now succeeds, which proves that the running video held the earlier ones back and
  // not a missing ad.
  ads.ShowInterstitialOrEngineAd();
  Frames(2);
  EXPECT_TRUE(Logged("HandleInterstitialOpened event received"));
}

TEST_F(AdsMediationTest, InterstitialWithNothingReadyDoesNothingAndLogsNothing) {
  for (AdNetwork n : {EngineAds, AdMob, StartApp}) Network(n).loadSucceeds = false;
  AdsManager& ads = StartMediator();
  // Removes the failure lines of the first loads, without which the check for an empty log could
  // not pass.
  log.clear();

  ads.ShowInterstitialOrEngineAd();
  Frames(3);

  EXPECT_TRUE(log.empty());
  EXPECT_EQ(TestAdPanel::showing(), 0);
}

TEST_F(AdsMediationTest, EngineFirstWithNothingReadySaysTheInterstitialIsNotReady) {
  for (AdNetwork n : {EngineAds, AdMob}) Network(n).loadSucceeds = false;
  AdsManager& ads = StartMediator();
  AdMobInterstitial* before = ads.admob->interstitial.get();

  ads.ShowEngineOrInterstitialAd();

  // Read without running a frame: the notice is written inside the call. The AdMob-first order
  // stays silent in the same situation, as the test before this one shows.
  EXPECT_TRUE(Logged("Interstitial is not ready yet"));
  EXPECT_EQ(ads.admob->interstitial.get(), before);
}

TEST_F(AdsMediationTest, StartAppInterstitialShowsWithItsTagOnceLoadedAndLogsItsEvents) {
  AdsManager& ads = StartMediator();
  log.clear();
  ads.ShowStartAppInterstitial();
  EXPECT_TRUE(log.empty());  // nothing inside the call
  FramesForAShow();
  EXPECT_TRUE(Logged("StartApp ad shown"));
  EXPECT_TRUE(Logged("StartApp ad closed"));
}

TEST_F(AdsMediationTest, StartAppInterstitialThatFailsToLoadSaysWhy) {
  Network(StartApp).loadSucceeds = false;
  // The network's own text, which has to come back after the colon of the logged line.
  Network(StartApp).failMessage = "Nothing to show";
  AdsManager& ads = StartMediator();
  ads.ShowStartAppInterstitial();
  Frames(2);
  EXPECT_TRUE(Logged("StartApp ad failed to load: Nothing to show"));
}

TEST_F(AdsMediationTest, StartAppBannerCallsOnlyHideTheAdmobBanner) {
  AdsManager& ads = StartMediator();
  ASSERT_TRUE(ads.admob->bannerView->visible());
  ads.ShowStartAppBannerAtTopCenter();
  EXPECT_FALSE(ads.admob->bannerView->visible());
  // Shows the AdMob banner again, so that the second StartApp call has something to hide.
  ads.ShowBanner();
  ads.ShowStartAppBannerAtBottomCenter();
  EXPECT_FALSE(ads.admob->bannerView->visible());
  ads.HideStartAppBanner();
  // The one AdMob view is hidden and shown again, not destroyed or joined by another.
  EXPECT_EQ(AdMobBannerView::live(), 1);
}

// --- Start-up and the mediator's life ---

TEST_F(AdsMediationTest, StartUpGrantsConsentPreloadsStartAppAndShowsTheSplash) {
  platform::Clock::SetFixedNow(platform::DateTime{2026, 12, 24, 1, 2, 3, 456});
  AdsManager& ads = StartMediator();
  // Gives the clock back before the checks, because a failing ASSERT leaves the test at once and
  // would otherwise skip this.
  platform::Clock::SetFixedNow(std::nullopt);

  EXPECT_EQ(StartAppSdk::consent().kind, "pas");
  EXPECT_TRUE(StartAppSdk::consent().granted);
  // Milliseconds since the Unix epoch in UTC. Midnight of the fixed day is 1798070400000, and
  // 01:02:03.456 adds 3723456, which gives 1798074123456.
  EXPECT_EQ(StartAppSdk::consent().timestamp, 1798074123456);
  ASSERT_TRUE(ads.StartAppAllAds);
  EXPECT_EQ(ads.StartAppAllAds->loadRequests(), 5);
  EXPECT_EQ(ads.StartAppAllAds->lastType(), StartAppAd::AdType::Video);
  EXPECT_TRUE(ads.StartAppAllAds->IsReady());
  EXPECT_EQ(StartAppSdk::splashesShown(), 1);
  EXPECT_EQ(StartAppSdk::splashTheme(), StartAppSdk::SplashTheme::Blaze);
  EXPECT_TRUE(EngineAds::isInitialized());
  EXPECT_EQ(EngineAds::gameId(), ads.EngineGameId);
}

TEST_F(AdsMediationTest, TestAdsSwapTheUnitsForAdmobSamples) {
  // Built by hand instead of through StartMediator(), which runs frames: the ids and the test flag
  // must be in place before the first frame, when the units are created.
  auto* ads = platform::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
  ads->IsAdmobTestAds = true;
  ads->bannerId = "ca-app-pub-1111/1";
  ads->interstitialId = "ca-app-pub-1111/2";
  ads->admobRewardedVideoId = "ca-app-pub-1111/3";
  Frames(1);

  EXPECT_EQ(ads->admob->bannerView->unitId(), AdmobScript::kSampleBannerId);
  EXPECT_EQ(ads->admob->interstitial->unitId(), AdmobScript::kSampleInterstitialId);
  EXPECT_EQ(ads->admob->rewardedAd->unitId(), AdmobScript::kSampleRewardedId);
}

TEST_F(AdsMediationTest, UnsupportedEngineAdsIsNeverInitialised) {
  Network(EngineAds).supported = false;
  StartMediator();
  EXPECT_FALSE(EngineAds::isInitialized());
  EXPECT_FALSE(EngineAds::IsReady());
}

TEST_F(AdsMediationTest, ExitFlowClosesTheAppAfterTheExitAd) {
  AdsManager& ads = StartMediator();
  ads.ShowStartAppSplashAndQuite();
  Frames(1);
  EXPECT_FALSE(platform::Application::quitRequested());
  FramesForAShow();
  EXPECT_TRUE(platform::Application::quitRequested());
}

TEST_F(AdsMediationTest, ExitFlowWithoutANetworkStillClosesTheApp) {
  AdsManager& ads = StartMediator();
  // Set after the start, so the start-up loads and splash are unaffected and only the exit ad
  // meets the lost connection.
  AdSimulation::offline = true;
  ads.ShowStartAppSplashAndQuite();
  Frames(2);
  EXPECT_TRUE(platform::Application::quitRequested());
}

TEST_F(AdsMediationTest, ExitAdThatNeverLoadsLetsTheAppCloseAfterAFewSeconds) {
  Network(StartApp).loadSeconds = 3600;
  AdsManager& ads = StartMediator();
  ads.ShowStartAppSplashAndQuite();
  // One second at 60 frames a second, well inside the wait. The frames after it cover the full
  // wait, so in total the limit is passed by about a second.
  Frames(60);
  EXPECT_FALSE(platform::Application::quitRequested());  // the ad may still come
  Frames(static_cast<int>(AdsManager::kExitAdWaitSeconds * 60));
  EXPECT_TRUE(platform::Application::quitRequested());
}

TEST_F(AdsMediationTest, ExitAdOnScreenIsNotCutShortByTheWait) {
  // With panels drawn, the exit ad is still on screen two seconds past the wait limit, so the
  // limit may apply only to an ad that has not appeared. Escape then closes the panel, and the
  // quit follows.
  AdSimulation::drawPanels = true;
  AdsManager& ads = StartMediator();
  ads.ShowStartAppSplashAndQuite();
  Frames(static_cast<int>((AdsManager::kExitAdWaitSeconds + 2) * 60));
  ASSERT_EQ(TestAdPanel::showing(), 1);
  EXPECT_FALSE(platform::Application::quitRequested());
  backend.TapKey(platform::KeyCode::Escape);
  Frames(3);
  EXPECT_TRUE(platform::Application::quitRequested());
}

TEST_F(AdsMediationTest, EventsArriveInALaterFrameNeverInsideTheCall) {
  AdsManager& ads = StartMediator();
  RewardProbe& shop = ArmedProbe();
  // Even a show of no length must not report inside the call; callers can finish their own work
  // before a callback runs.
  Network(EngineAds).showSeconds = 0;

  ads.ShowEngineRewardedAd();
  EXPECT_EQ(shop.completed, 0);
  Frames(3);
  EXPECT_EQ(shop.completed, 1);
}

}  // namespace
