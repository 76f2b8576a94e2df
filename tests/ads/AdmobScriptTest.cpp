/*
 * Drives the AdMob adapter against the simulated SDK. Each test first calls Adapter, which
 * initialises the banner, interstitial and rewarded ad and runs two frames so that their load
 * events arrive. Tests that need failing loads must therefore change the simulation before that
 * call. Results are read from the adapter's current ad objects, from the count of live banners and
 * from the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/AdmobScript.h"
#include "ads/AdsFixture.h"

namespace {

class AdmobScriptTest : public AdsFixture {
 protected:
  // The three unit ids differ, so a mix-up between ad kinds can be seen. A banner at the bottom
  // centre already exists when this returns.
  AdmobScript& Adapter() {
    AdmobScript* admob = AdmobScript::Instance();
    admob->InitializeAdmob("ca-app-pub-1/10", "ca-app-pub-1/20", "ca-app-pub-1/30",
                           BannerSizeAndPosition::BannerBottomCenter);
    Frames(2);
    return *admob;
  }
};

struct BannerPlaceCase {
  const char* name;
  // The adapter method under test; the size and position below are what the banner it makes must
  // report.
  void (AdmobScript::*show)();
  AdMobAdSize size;
  AdMobAdPosition position;
};

void PrintTo(const BannerPlaceCase& c, std::ostream* os) { *os << c.name; }

class BannerPlaceTest : public AdmobScriptTest,
                        public ::testing::WithParamInterface<BannerPlaceCase> {};

TEST_P(BannerPlaceTest, EachPlaceMakesOneBannerOfItsSizeThere) {
  const BannerPlaceCase& c = GetParam();
  AdmobScript& admob = Adapter();
  // Counted after Adapter, so the first banner is included. An equal count after the change means
  // the old banner was destroyed when the new one was made.
  const int before = AdMobBannerView::live();

  (admob.*c.show)();
  Frames(2);

  ASSERT_TRUE(admob.bannerView);
  EXPECT_EQ(admob.bannerView->size(), c.size);
  EXPECT_EQ(admob.bannerView->position(), c.position);
  EXPECT_EQ(admob.bannerView->unitId(), "ca-app-pub-1/10");
  EXPECT_TRUE(admob.bannerView->visible());
  EXPECT_EQ(AdMobBannerView::live(), before);
}

using enum AdMobAdSize;
using enum AdMobAdPosition;
// The short size and position names come from the two using enum lines above, and the method
// pointers take their class from AdmobScript.
INSTANTIATE_TEST_SUITE_P(
    Places, BannerPlaceTest,
    ::testing::Values(
        BannerPlaceCase{"TopCenter", &AdmobScript::ShowBannerAtTopCenter, Banner, Top},
        BannerPlaceCase{"TopRight", &AdmobScript::ShowBannerAtTopRight, Banner, TopRight},
        BannerPlaceCase{"TopLeft", &AdmobScript::ShowBannerAtTopLeft, Banner, TopLeft},
        BannerPlaceCase{"BottomCenter", &AdmobScript::ShowBannerAtBottomCenter, Banner, Bottom},
        BannerPlaceCase{"BottomRight", &AdmobScript::ShowBannerAtBottomRight, Banner, BottomRight},
        BannerPlaceCase{"BottomLeft", &AdmobScript::ShowBannerAtBottomLeft, Banner, BottomLeft},
        BannerPlaceCase{"SmartTopCenter", &AdmobScript::ShowSmartBannerAtTopCenter, SmartBanner,
                        Top},
        BannerPlaceCase{"SmartTopRight", &AdmobScript::ShowSmartBannerAtTopRight, SmartBanner,
                        TopRight},
        BannerPlaceCase{"SmartTopLeft", &AdmobScript::ShowSmartBannerAtTopLeft, SmartBanner,
                        TopLeft},
        BannerPlaceCase{"SmartBottomCenter", &AdmobScript::ShowSmartBannerAtBottomCenter,
                        SmartBanner, Bottom},
        BannerPlaceCase{"SmartBottomRight", &AdmobScript::ShowSmartBannerAtBottomRight, SmartBanner,
                        BottomRight},
        BannerPlaceCase{"SmartBottomLeft", &AdmobScript::ShowSmartBannerAtBottomLeft, SmartBanner,
                        BottomLeft}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// No frame runs between the two changes, so the second comes while the first banner may still be
// loading; the first must go all the same, and the later position wins.
TEST_F(AdmobScriptTest, TwoPositionChangesInARowLeaveOneBanner) {
  AdmobScript& admob = Adapter();
  const int before = AdMobBannerView::live();
  admob.ShowBannerAtTopCenter();
  admob.ShowSmartBannerAtBottomLeft();
  Frames(2);
  EXPECT_EQ(AdMobBannerView::live(), before);
  EXPECT_EQ(admob.bannerView->position(), BottomLeft);
}

// Hiding keeps the banner object: bannerView is still valid afterwards, and ShowBanner makes it
// visible again.
TEST_F(AdmobScriptTest, HiddenBannerStaysHiddenUntilShown) {
  AdmobScript& admob = Adapter();
  admob.HideBanner();
  EXPECT_FALSE(admob.bannerView->visible());
  admob.ShowBanner();
  EXPECT_TRUE(admob.bannerView->visible());
}

TEST_F(AdmobScriptTest, EveryRequestIsBuiltAlike) {
  AdmobScript& admob = Adapter();
  // Walks the last request of each of the three ad kinds, so a field set for one kind but
  // forgotten for another fails here.
  for (const AdMobRequest* request :
       {&admob.bannerView->lastRequest(), &admob.interstitial->lastRequest(),
        &admob.rewardedAd->lastRequest()}) {
    EXPECT_EQ(request->testDevices,
              (std::vector<std::string>{"SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"}));
    EXPECT_EQ(request->keywords, std::vector<std::string>{"game"});
    EXPECT_EQ(request->gender, AdMobRequest::Gender::Male);
    EXPECT_EQ(request->birthday, (AdMobRequest::Date{1985, 1, 1}));
    EXPECT_FALSE(request->childDirected);
    EXPECT_EQ(request->extras, (std::map<std::string, std::string>{{"color_bg", "9B30FF"}}));
  }
}

TEST_F(AdmobScriptTest, ShowsWithNothingLoadedSayNotReadyAndRequestNothing) {
  // Has to come before Adapter, whose first loads would otherwise fill.
  Network(AdNetwork::AdMob).loadSucceeds = false;
  AdmobScript& admob = Adapter();
  // The addresses are kept to compare after the shows: the adapter must still hold the same ad
  // objects and not have replaced them with new requests.
  AdMobInterstitial* interstitial = admob.interstitial.get();
  AdMobRewardedAd* rewarded = admob.rewardedAd.get();

  admob.ShowInterstitial();
  admob.ShowRewardedAd();

  EXPECT_TRUE(Logged("Interstitial is not ready yet"));
  EXPECT_TRUE(Logged("Rewarded ad is not ready yet"));
  EXPECT_EQ(admob.interstitial.get(), interstitial);
  EXPECT_EQ(admob.rewardedAd.get(), rewarded);
}

TEST_F(AdmobScriptTest, EveryEventOfAShownInterstitialIsLogged) {
  AdmobScript& admob = Adapter();
  admob.ShowInterstitial();
  // Lets the interstitial open, run and close, and gives the load that follows it time to finish.
  FramesForAShow();
  for (const char* line :
       {"HandleAdLoaded event received", "HandleInterstitialLoaded event received",
        "HandleRewardedAdLoaded event received", "HandleInterstitialOpened event received",
        "HandleInterstitialClosed event received"}) {
    EXPECT_TRUE(Logged(line)) << line;
  }
  // The reload right after the show has filled again.
  EXPECT_EQ(LoggedCount("HandleInterstitialLoaded event received"), 2);
}

TEST_F(AdmobScriptTest, OfflineLoadsFailWithTheirMessage) {
  // Set before the adapter starts, so its very first banner and interstitial loads fail, each with
  // its own log line but the same network message.
  AdSimulation::offline = true;
  Adapter();
  EXPECT_TRUE(
      Logged("HandleFailedToReceiveAd event received with message: Network is unreachable"));
  EXPECT_TRUE(
      Logged("HandleInterstitialFailedToLoad event received with message: Network is unreachable"));
}

}  // namespace
