// The gem packs and the life offer of the menu controller, over the simulated
// ad networks: what a player sees arrive in the gems and the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "ads/AdsFixture.h"
#include "ads/StartAppRewardedRequest.h"
#include "menus/AnimationManager.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "progress/InitScript.h"
#include "sound/SoundBase.h"
#include "support/TempFolder.h"

using InitScriptName::InitScript;
using platform::GameObject;
using platform::Prefs;

namespace {

// Two shop panels and a notice under one canvas, with a progress file of its own for each test.
// Every test starts with 3 gems and 2 lives, so a paid Pack1 gives 3 + 25 = 28 and a paid Pack2
// gives 3 + 5 = 8.
class AnimationManagerShopTest : public AdsFixture {
 protected:
  void SetUp() override {
    folder_ = FreshTempFolder("popsling-shop");
    store_ = folder_ / "progress.db";
    Prefs::Open(store_);
    // The progress is written before the scene is loaded, because the InitScript made there takes
    // its gems and lives from it.
    Prefs::SetInt(InitScript::Keys::Lauched, 1);
    Prefs::SetInt(InitScript::Keys::Gems, 3);
    Prefs::SetInt(InitScript::Keys::Lifes, 2);
    platform::Application::SetReachabilityOverride(
        platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine.RegisterScene("map", 1, [this] { BuildShops(); });
    // This scene has a store but no shops. Going there takes the shop's controller away while a
    // video is still running.
    engine.RegisterScene("menu", 0,
                         [] { GameObject::Create("InitScript")->AddComponent<InitScript>(); });
    engine.LoadSceneNow("map");
    ads = &StartMediator();
  }
  void TearDown() override {
    // The override belongs to the whole process, not to the fixture, so it is lifted here to keep
    // it out of later tests.
    platform::Application::SetReachabilityOverride(std::nullopt);
    // The progress file lies in the folder removed next, so it has to be closed first.
    Prefs::Close();
    RemoveTempFolder(folder_);
  }

  // Makes a button whose amount stands in the text of a named child: "Count" for a gem pack,
  // "Price" for the life offer. The shop has to read the number from that text, as in "x 25".
  static GameObject* Labelled(const std::string& name, GameObject& parent, const char* child,
                              const std::string& text) {
    GameObject* button = GameObject::Create(name, &parent.transform());
    GameObject::Create(child, &button->transform())->AddComponent<platform::Text>()->SetText(text);
    return button;
  }

  void BuildShops() {
    auto* store = GameObject::Create("InitScript")->AddComponent<InitScript>();
    GameObject* sounds = GameObject::Create("SoundBase");
    sounds->AddComponent<platform::AudioSource>();
    sounds->AddComponent<SoundBase>()->UseDefaultClips();
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* gems = GameObject::Create("GemsShop", &canvas->transform());
    gems->AddComponent<AnimationManager>();
    // Pack1 and Pack2 are proper offers. Oddment has a good count but no pack's name, and Pack3
    // has a pack's name but a negative count, so each of these two tests one ground for refusal.
    Labelled("Pack1", *gems, "Count", "x 25");
    Labelled("Pack2", *gems, "Count", "x 5");
    Labelled("Oddment", *gems, "Count", "x 99");
    Labelled("Pack3", *gems, "Count", "x -5");
    GameObject* lives = GameObject::Create("LiveShop", &canvas->transform());
    lives->AddComponent<AnimationManager>();
    Labelled("Offer", *lives, "Price", "8");
    Labelled("Broken", *lives, "Price", "eight");
    GameObject* notice = GameObject::Create("NoShow", &canvas->transform());
    notice->SetActive(false);
    store->NoShow = notice;
    gems->SetActive(false);
    lives->SetActive(false);
  }

  GameObject* Find(const std::string& path) {
    // The path starts below the canvas, as in "GemsShop/Pack1". The result is used unchecked, so
    // the object has to exist.
    return &engine.Find("Canvas")->transform().Find(path)->gameObject();
  }
  AnimationManager& Shop(const char* name) {
    // A purchase closes the shop, so the panel is opened again before each one; that lets a test
    // buy twice in a row.
    Find(name)->SetActive(true);
    return *Find(name)->GetComponent<AnimationManager>();
  }
  void BuyPack(const char* pack) { Shop("GemsShop").Buy(Find(std::string("GemsShop/") + pack)); }
  bool NoticeShown() { return Find("NoShow")->activeSelf(); }
  int StoredGems() {
    // Read back from the file, as after a crash: only what was saved counts.
    Prefs::Close();
    Prefs::Open(store_);
    return Prefs::GetInt(InitScript::Keys::Gems);
  }

  std::filesystem::path folder_;
  std::filesystem::path store_;
  AdsManager* ads = nullptr;
};

// One network to test; GemPackTest makes it the sole one whose videos load.
struct PackCase {
  const char* name;
  AdNetwork network;
};

// GoogleTest finds this by its name and uses it to print a failing parameter; without it the
// struct would be printed as raw bytes.
void PrintTo(const PackCase& c, std::ostream* os) { *os << c.name; }

class GemPackTest : public AnimationManagerShopTest,
                    public ::testing::WithParamInterface<PackCase> {
 protected:
  void SetUp() override {
    // This has to come before the base SetUp, which starts the mediator: by then the networks must
    // know whether their loads succeed.
    for (AdNetwork n : {AdNetwork::EngineAds, AdNetwork::AdMob, AdNetwork::StartApp}) {
      Network(n).loadSucceeds = n == GetParam().network;
    }
    AnimationManagerShopTest::SetUp();
  }
};

TEST_P(GemPackTest, WatchedVideoCreditsThePackOnceAndSavesIt) {
  BuyPack("Pack1");
  EXPECT_FALSE(Find("GemsShop")->activeSelf());  // the shop closes at once
  FramesForAShow();

  EXPECT_EQ(InitScript::Gems, 28);
  // The amount waiting to be paid is back at zero, so a later report has nothing left to credit.
  EXPECT_EQ(InitScript::waitedPurchaseGems, 0);
  EXPECT_TRUE(Logged("show rewared add"));
  EXPECT_FALSE(NoticeShown());
  EXPECT_EQ(StoredGems(), 28);
}

INSTANTIATE_TEST_SUITE_P(Networks, GemPackTest,
                         ::testing::Values(PackCase{"EngineAds", AdNetwork::EngineAds},
                                           PackCase{"AdMob", AdNetwork::AdMob},
                                           PackCase{"StartApp", AdNetwork::StartApp}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A phone may kill the app on the video's last card: the pack is stored the
// moment the video has been watched, and closing the card pays nothing more.
TEST_P(GemPackTest, PackIsStoredWhileTheWatchedVideosLastCardStillShows) {
  AdSimulation::drawPanels = true;
  BuyPack("Pack1");
  // Runs half a second past the video's length, at 60 frames a second: a video of 5 seconds would
  // give 330 frames. The video has then been watched, but its panel is still up.
  Frames(static_cast<int>((Network(GetParam().network).showSeconds + 0.5f) * 60));
  ASSERT_EQ(TestAdPanel::showing(), 1);

  EXPECT_EQ(StoredGems(), 28);
  // The back key closes the last card. The gems must stay at 28; a second payment would make them
  // 53.
  backend.TapKey(platform::KeyCode::Escape);
  FramesForAShow();
  EXPECT_EQ(TestAdPanel::showing(), 0);
  EXPECT_EQ(InitScript::Gems, 28);
  EXPECT_EQ(StoredGems(), 28);
}

// --- A gem pack whose video loads slowly (StartApp loads only when asked) ---

class SlowVideoTest : public AnimationManagerShopTest {
 protected:
  // The other two networks lose their videos after the mediator has started, which leaves
  // StartApp. Its load of 2 seconds takes 120 frames, long enough to act in between.
  void SetUp() override {
    AnimationManagerShopTest::SetUp();
    // Only StartApp has a video, and it takes its time to load.
    EngineAds::Reset();
    ads->admob->rewardedAd.reset();
    Network(AdNetwork::StartApp).loadSeconds = 2;
  }
  bool LoadingCardShown() {
    GameObject* card = engine.Find("AdLoading");
    // The card may not exist at all, which counts as not shown.
    return card && card->activeInHierarchy();
  }
  int Requests(std::string_view request) const {
    return static_cast<int>(std::count(ads->requests.begin(), ads->requests.end(), request));
  }

 public:
  // What a case's action uses.
  using AnimationManagerShopTest::backend;
  using AnimationManagerShopTest::engine;
  using AnimationManagerShopTest::Frames;
};

TEST_F(SlowVideoTest, SecondPackWhileTheFirstLoadsIsNotTakenAndEachVideoPaysItsOwnPack) {
  BuyPack("Pack1");
  // Half a second into the load of two, so the second pack is asked for while the first is still
  // waiting.
  Frames(30);
  EXPECT_TRUE(LoadingCardShown());
  BuyPack("Pack2");
  FramesForAShow();

  EXPECT_FALSE(LoadingCardShown());
  // The second tap neither started another request nor replaced the first: the video pays 25, not
  // 5. Once it is over, the same pack is accepted and pays its own 5.
  EXPECT_EQ(Requests("ShowStartAppRewardedVideo"), 1);
  EXPECT_EQ(InitScript::Gems, 3 + 25);
  BuyPack("Pack2");
  FramesForAShow();
  EXPECT_EQ(InitScript::Gems, 3 + 25 + 5);
}

TEST_F(SlowVideoTest, NoInterstitialComesUpWhileTheVideoLoads) {
  AdSimulation::drawPanels = true;
  // An interstitial is ready to show, so its absence below is not for want of one.
  ASSERT_TRUE(ads->admob->IsInterstitialLoaded());
  BuyPack("Pack1");  // the shop closes, and a close asks for an interstitial
  int mostAdsAtOnce = 0;
  for (int frame = 0; frame < 3 * 60; ++frame) {
    Frames(1);
    // Checked in every frame, since an interstitial that came and went between two checks would be
    // missed. Three seconds reach past the load of two.
    mostAdsAtOnce = std::max(mostAdsAtOnce, TestAdPanel::showing());
  }

  EXPECT_FALSE(Logged("HandleInterstitialOpened event received"));
  EXPECT_EQ(mostAdsAtOnce, 1);
  EXPECT_EQ(TestAdPanel::showing(), 1);  // the video
}

// One way in which the wait for a video ends, and whether the player is then told. Running out of
// time shows the notice; giving up by key or button does not.
struct GivingUpCase {
  const char* name;
  std::function<void(SlowVideoTest&)> act;  // while the video loads
  bool notice;
};

void PrintTo(const GivingUpCase& c, std::ostream* os) { *os << c.name; }

class GivingUpTest : public SlowVideoTest, public ::testing::WithParamInterface<GivingUpCase> {};

TEST_P(GivingUpTest, EndsTheWaitAndTheVideoNeverShows) {
  AdSimulation::drawPanels = true;
  // Replaces the 2 seconds of SetUp. The load has to outlast the waiting time, or the video would
  // come before the case for that time could end the wait.
  Network(AdNetwork::StartApp).loadSeconds = 15;
  BuyPack("Pack1");
  Frames(30);
  ASSERT_TRUE(LoadingCardShown());

  GetParam().act(*this);
  Frames(3);
  EXPECT_FALSE(LoadingCardShown());
  EXPECT_EQ(NoticeShown(), GetParam().notice);
  EXPECT_EQ(engine.activeSceneName(), "map");  // the back key did only this
  // The load takes 900 frames and these are 960, so it completes within them. A video that arrives
  // after the wait has ended must neither show nor pay.
  Frames(16 * 60);                             // past the late load
  EXPECT_EQ(TestAdPanel::showing(), 0);
  EXPECT_EQ(InitScript::Gems, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, GivingUpTest,
    ::testing::Values(
        GivingUpCase{"NotLoadedInTime",
                     [](SlowVideoTest& test) {
                       // Together with the 30 frames before and the 3 after, this runs 33 frames
                       // beyond the waiting time.
                       test.Frames(static_cast<int>(StartAppRewardedRequest::kWaitSeconds * 60));
                     },
                     true},
        GivingUpCase{"BackKey",
                     [](SlowVideoTest& test) { test.backend.TapKey(platform::KeyCode::Escape); },
                     false},
        GivingUpCase{"CancelButton",
                     [](SlowVideoTest& test) {
                       test.engine.Find("AdLoading")
                           ->transform()
                           .Find("Card/Cancel")
                           ->gameObject()
                           .GetComponent<platform::Button>()
                           ->Click();
                     },
                     false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(AnimationManagerShopTest, CompletionReportedTwiceCreditsOnce) {
  BuyPack("Pack2");
  FramesForAShow();
  // The video has already reported its end by itself. This second report must find nothing
  // waiting; paid again, the gems would be 13.
  AdsManager::HandleShowRewardedResult(EngineAds::ShowResult::Finished);
  EXPECT_EQ(InitScript::Gems, 8);
}

TEST_F(AnimationManagerShopTest, TwoPacksInTurnCreditEachOnce) {
  BuyPack("Pack2");
  FramesForAShow();
  BuyPack("Pack1");
  FramesForAShow();
  // The packs differ in size, so a mix-up shows in the sum: Pack2 paid twice would give 13, and
  // Pack1 paid twice 53.
  EXPECT_EQ(InitScript::Gems, 3 + 5 + 25);
}

TEST_F(AnimationManagerShopTest, VideoEndingAfterTheShopsSceneWasLeftStillPays) {
  BuyPack("Pack1");
  // The shop's controller goes with its scene before the video ends, so the payment cannot depend
  // on it.
  engine.LoadScene("menu");
  FramesForAShow();
  EXPECT_EQ(InitScript::Gems, 28);
  EXPECT_EQ(StoredGems(), 28);
}

TEST_F(AnimationManagerShopTest, SkippedVideoGivesNothingAndShowsNothing) {
  // Skipping is the player's own choice, so it differs from a failure: no gems, but no notice
  // either.
  Network(AdNetwork::EngineAds).video = SimulatedVideo::Skipped;
  BuyPack("Pack1");
  FramesForAShow();
  EXPECT_EQ(InitScript::Gems, 3);
  EXPECT_FALSE(NoticeShown());
}

TEST_F(AnimationManagerShopTest, NoNetworkShowsTheNoticeAndAsksNoAd) {
  platform::Application::SetReachabilityOverride(platform::NetworkReachability::NotReachable);
  // Forgets what was requested while the scene started, so the loop below sees just what the
  // purchase asks for. It looks for "Rewarded" in the names, as closing the shop may ask for other
  // ads.
  ads->requests.clear();
  BuyPack("Pack1");
  EXPECT_TRUE(Logged("Ad Failed"));
  EXPECT_TRUE(NoticeShown());
  EXPECT_FALSE(Find("GemsShop")->activeSelf());
  for (const std::string& r : ads->requests) EXPECT_EQ(r.find("Rewarded"), std::string::npos);
}

TEST_F(AnimationManagerShopTest, NoNetworkReadyShowsTheNoticeOnce) {
  // Takes the video from each of the three networks in turn. Trying them one after another must
  // still end in a single notice, not one per network.
  EngineAds::Reset();
  ads->admob->rewardedAd.reset();
  ads->StartAppAllAds.reset();
  BuyPack("Pack1");
  FramesForAShow();
  EXPECT_TRUE(NoticeShown());
  EXPECT_EQ(LoggedCount("Ad Failed"), 1);
  EXPECT_EQ(InitScript::Gems, 3);
}

TEST_F(AnimationManagerShopTest, ButtonThatIsNoPackOrCountsNoGemsGetsNoGems) {
  for (const char* button : {"Oddment", "Pack3"}) {
    Shop("GemsShop").Buy(Find(std::string("GemsShop/") + button));
    // Leaves time for a whole video, so a wrongly started one would have paid by the check.
    FramesForAShow();
    EXPECT_EQ(InitScript::Gems, 3) << button;
  }
}

struct LifeOfferCase {
  const char* name;
  int gems;
  const char* offer;
  int gemsAfter, livesAfter;
  bool gemsShopOpens;
};

void PrintTo(const LifeOfferCase& c, std::ostream* os) { *os << c.name; }

class LifeOfferTest : public AnimationManagerShopTest,
                      public ::testing::WithParamInterface<LifeOfferCase> {};

TEST_P(LifeOfferTest, BuysAFullSetOnlyWithTheGemsForIt) {
  const LifeOfferCase& c = GetParam();
  // Set in memory once the scene is up, in place of the 3 gems from the progress file.
  InitScript::Gems = c.gems;
  Shop("LiveShop").BuyLife(Find(std::string("LiveShop/") + c.offer));
  EXPECT_EQ(InitScript::Gems, c.gemsAfter);
  EXPECT_EQ(InitScript::Lifes, c.livesAfter);
  EXPECT_EQ(Find("GemsShop")->activeSelf(), c.gemsShopOpens);
  // The lives shop closes on a purchase. Lives still at 2 mean that nothing was bought, and then
  // it stays open.
  EXPECT_EQ(Find("LiveShop")->activeSelf(), c.livesAfter == 2);
}

// The price is 8, so 8 gems leave 0, and 20 leave 12 with lives filled to 5. With 7 the gems shop
// opens and nothing is taken. A price that cannot be read sells nothing, even with 50 gems, and
// does not open the gems shop, since more gems would not help.
INSTANTIATE_TEST_SUITE_P(
    Offers, LifeOfferTest,
    ::testing::Values(LifeOfferCase{"ExactlyThePrice", 8, "Offer", 0, 5, false},
                      LifeOfferCase{"MoreThanThePrice", 20, "Offer", 12, 5, false},
                      LifeOfferCase{"TooFewGems", 7, "Offer", 7, 2, true},
                      LifeOfferCase{"PriceNotANumber", 50, "Broken", 50, 2, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
