// Each moment of the game that shows an ad asks the mediator for its ad, in
// the game's own scenes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/AdsFixture.h"
#include "menus/AnimationManager.h"
#include "platform/Button.h"
#include "platform/Prefs.h"
#include "play/GamePlay.h"
#include "play/mainscript.h"
#include "progress/InitScript.h"
#include "scenes/Scenes.h"

using platform::GameObject;

namespace {

// Runs the real scenes with panels undrawn unless a test turns them on. Undrawn ads end by
// themselves after FramesForAShow, while drawn videos are closed with Escape.
class AdMomentsTest : public AdsFixture {
 protected:
  AdMomentsTest() {
    platform::Prefs::Close();  // in memory only
    // The reachability is pinned so that the results don't depend on the machine's network. The
    // override is static, so the destructor must lift it for the tests that follow.
    platform::Application::SetReachabilityOverride(
        platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    RegisterScenes(engine);
  }
  ~AdMomentsTest() override { platform::Application::SetReachabilityOverride(std::nullopt); }

 public:
  // What a moment's action uses.
  using AdsFixture::backend;
  using AdsFixture::Frames;
  // Takes a slash-separated path below "Canvas" and gives null when nothing is there. A scene with
  // a "Canvas" must be loaded first, because that lookup is not checked.
  GameObject* CanvasChild(const std::string& path) {
    platform::Transform* found = engine.Find("Canvas")->transform().Find(path);
    return found ? &found->gameObject() : nullptr;
  }
  void Press(const std::string& path) {
    GameObject* button = CanvasChild(path);
    // A failed ASSERT leaves only this helper, not the calling test, which carries on with its
    // next line.
    ASSERT_NE(button, nullptr) << path;
    button->GetComponent<platform::Button>()->Click();
  }
};

struct MomentCase {
  const char* name;
  const char* scene;
  // Takes the fixture as an argument because the table is built before any fixture exists; the
  // members it uses are made public above for that reason.
  std::function<void(AdMomentsTest&)> act;
  std::vector<std::string> asks;  // in this order, among the requests after the act
};

void PrintTo(const MomentCase& c, std::ostream* os) { *os << c.name; }

class AdMomentTest : public AdMomentsTest, public ::testing::WithParamInterface<MomentCase> {};

TEST_P(AdMomentTest, AsksForItsAd) {
  const MomentCase& c = GetParam();
  // The level number has to be stored before the load, because the "game" scene is built from it.
  if (std::string(c.scene) == "game") platform::Prefs::SetInt("OpenLevel", 1);
  engine.LoadSceneNow(c.scene);
  Frames(3);
  FramesForAShow();  // the splash of the start
  AdsManager* ads = AdsManager::Instance();
  ASSERT_NE(ads, nullptr);
  // Drops what the start itself asked for, so that only requests caused by the act are matched.
  // The pointer is read again after the act, so the mediator has to outlive a scene change.
  ads->requests.clear();

  c.act(*this);
  Frames(2);

  // Matches the expected names as an ordered subsequence. With asks {A, B}, the requests A, X, B
  // move next to 1, leave it, then move it to 2 and pass; B, A stops at 1 and fails. Extra
  // requests are therefore allowed.
  size_t next = 0;
  for (const std::string& request : ads->requests) {
    if (next < c.asks.size() && request == c.asks[next]) ++next;
  }
  EXPECT_EQ(next, c.asks.size()) << "asked for " << ::testing::PrintToString(ads->requests);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, AdMomentTest,
    ::testing::Values(
        MomentCase{"PlayOnTheLevelPanel",
                   "map",
                   [](AdMomentsTest& test) {
                     // The click opens the level panel, which gets two frames to come up before
                     // its Play is called.
                     InitScriptName::InitScript::Instance->OnLevelClicked(1);
                     test.Frames(2);
                     test.CanvasChild("MenuPlay")->GetComponent<AnimationManager>()->Play();
                   },
                   {"ShowInterstitialOrEngineAd", "ShowBannerAtBottomCenter"}},
        MomentCase{"LevelWon",
                   "game",
                   [](AdMomentsTest& test) {
                     GamePlay::Instance->SetGameStatus(GameState::Win);
                     // The win plays out before the panel and its ad come, so this act runs up to
                     // 20 seconds of frames itself instead of relying on the two that follow it.
                     test.Frames(20 * 60);
                   },
                   {"ShowEngineOrInterstitialAd"}},
        MomentCase{"LevelLost",
                   "game",
                   [](AdMomentsTest&) { GamePlay::Instance->SetGameStatus(GameState::GameOver); },
                   {"ShowInterstitialOrEngineAd"}},
        MomentCase{"BackKeyOnTheMap",
                   "map",
                   [](AdMomentsTest& test) { test.backend.TapKey(platform::KeyCode::Escape); },
                   {"ShowInterstitialOrEngineAd", "ShowBannerAtTopCenter"}},
        MomentCase{"GemPackChosen",
                   "map",
                   [](AdMomentsTest& test) {
                     test.CanvasChild("GemsShop")->SetActive(true);
                     test.Press("GemsShop/Image/Pack1");
                   },
                   {"ShowEngineRewardedOrAdmobRewardedOrStartAppRewarded"}},
        MomentCase{"QuitFromTheMenuWithANetwork",
                   "menu",
                   [](AdMomentsTest& test) {
                     test.CanvasChild("moreGames")->SetActive(true);
                     test.CanvasChild("moreGames")->GetComponent<AnimationManager>()->Quit();
                   },
                   {"ShowStartAppSplashAndQuite"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(AdMomentsTest, AppStartShowsTheSplashAndTheBottomBanner) {
  engine.LoadSceneNow("menu");
  Frames(3);
  EXPECT_EQ(StartAppSdk::splashesShown(), 1);
  AdMobBannerView* banner = AdsManager::Instance()->admob->bannerView.get();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->position(), AdMobAdPosition::Bottom);
  EXPECT_EQ(banner->size(), AdMobAdSize::Banner);
  EXPECT_TRUE(banner->visible());
}

// The same key is pressed twice: during the video it must leave the map alone, and after the video
// has ended it must lead to the menu. The second press proves the first was not merely ignored by
// the map.
TEST_F(AdMomentsTest, BackKeyDuringAVideoIsTheVideosNotTheMaps) {
  engine.LoadSceneNow("map");
  Frames(3);
  FramesForAShow();
  AdsManager::Instance()->ShowEngineRewardedOrAdmobRewardedOrStartAppRewarded();
  backend.TapKey(platform::KeyCode::Escape);
  Frames(3);
  EXPECT_EQ(engine.activeSceneName(), "map");
  FramesForAShow();
  backend.TapKey(platform::KeyCode::Escape);
  Frames(3);
  EXPECT_EQ(engine.activeSceneName(), "menu");
}

TEST_F(AdMomentsTest, OneBackKeyDuringTheSplashOnlyClosesIt) {
  AdSimulation::drawPanels = true;
  engine.LoadSceneNow("map");
  Frames(3);
  ASSERT_EQ(TestAdPanel::showing(), 1);  // the start's splash
  // Leaves an empty log, so a request made by the map's own back key handling would show up below
  // even if the scene had not changed yet.
  AdsManager::Instance()->requests.clear();

  backend.TapKey(platform::KeyCode::Escape);
  Frames(3);

  EXPECT_EQ(TestAdPanel::showing(), 0);
  EXPECT_EQ(engine.activeSceneName(), "map");
  EXPECT_TRUE(AdsManager::Instance()->requests.empty())
      << ::testing::PrintToString(AdsManager::Instance()->requests);
  backend.TapKey(platform::KeyCode::Escape);
  Frames(3);
  EXPECT_EQ(engine.activeSceneName(), "menu");
}

// The video that opens over the won panel would hide its stars and count-up:
// they wait under it, as the app waits under an ad on a phone.
TEST_F(AdMomentsTest, WonPanelCountsUpAfterTheVideoOverIt) {
  AdSimulation::drawPanels = true;
  platform::Prefs::SetInt("OpenLevel", 1);
  engine.LoadSceneNow("game");
  Frames(3);
  FramesForAShow();  // the start's splash
  // A score and three stars give the panel something to count up and a first star to reveal.
  mainscript::SetScore(20000);
  mainscript::Instance->stars = 3;
  GamePlay::Instance->SetGameStatus(GameState::Win);
  GameObject* won = CanvasChild("MenuComplete");
  // Steps one frame at a time, for at most 30 seconds, to stop as soon as the panel opens. A fixed
  // wait could run past the moment the video covers it.
  for (int frame = 0; frame < 30 * 60 && !won->activeSelf(); ++frame) Frames(1);
  ASSERT_TRUE(won->activeSelf());
  Frames(2);
  ASSERT_EQ(TestAdPanel::showing(), 1);
  GameObject* firstStar = CanvasChild("MenuComplete/Image/Star1");
  auto& panel = *won->GetComponent<AnimationManager>();

  Frames(5 * 60);  // the player watches the video
  EXPECT_FALSE(firstStar->activeSelf());
  EXPECT_FALSE(panel.countingUp());
  backend.TapKey(platform::KeyCode::Escape);
  Frames(2);
  ASSERT_EQ(TestAdPanel::showing(), 0);

  // The count-up may be over before the second ends, so it is sampled on each frame and
  // remembered, not checked once at the end.
  bool counted = false;
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    counted = counted || panel.countingUp();
  }
  EXPECT_TRUE(counted);
  EXPECT_TRUE(firstStar->activeSelf());
}

TEST_F(AdMomentsTest, LivesKeepComingBackUnderAnAd) {
  AdSimulation::drawPanels = true;
  // These keys are stored before the map loads, so the scene starts with three lives and a life
  // timer that is counting down.
  platform::Prefs::SetInt("Lauched", 1);
  platform::Prefs::SetInt("Lifes", 3);
  engine.LoadSceneNow("map");
  Frames(3);
  FramesForAShow();  // the start's splash
  const float before = InitScriptName::InitScript::RestLifeTimer;
  AdsManager::Instance()->ShowInterstitialOrEngineAd();
  Frames(10 * 60);
  ASSERT_EQ(TestAdPanel::showing(), 1);
  // RestLifeTimer counts down, so 600 frames under the ad should take about 10 off it. The
  // tolerance of 0.5 absorbs frame rounding.
  EXPECT_NEAR(before - InitScriptName::InitScript::RestLifeTimer, 10, 0.5);
}

// Nobody can see or close an undrawn interstitial: it must not keep the back
// key from the level that Play opened.
TEST_F(AdMomentsTest, BackKeyLeavesALevelStartedUnderAnUndrawnInterstitial) {
  engine.LoadSceneNow("map");
  Frames(3);
  FramesForAShow();
  InitScriptName::InitScript::Instance->OnLevelClicked(1);
  Frames(2);
  // Play asks for the interstitial and loads the level, so the undrawn ad may still count as
  // running when Escape is pressed.
  CanvasChild("MenuPlay")->GetComponent<AnimationManager>()->Play();
  Frames(3);
  ASSERT_EQ(engine.activeSceneName(), "game");
  ASSERT_EQ(AdsManager::Instance()->requests.front(), "ShowInterstitialOrEngineAd");
  backend.TapKey(platform::KeyCode::Escape);
  Frames(3);
  // The key reached the level, which asks before the life it cost is lost.
  ASSERT_TRUE(CanvasChild("LeaveLevel")->activeSelf());
  CanvasChild("LeaveLevel")->GetComponent<AnimationManager>()->LeaveLevel();
  Frames(3);
  EXPECT_EQ(engine.activeSceneName(), "map");
}

// Staying in the level is no moment for an ad, whatever the level was doing.
TEST_F(AdMomentsTest, StayingInALevelThatAskedToBeLeftShowsNoAd) {
  platform::Prefs::SetInt("OpenLevel", 1);
  engine.LoadSceneNow("game");
  Frames(3);
  FramesForAShow();
  // Opens the question with "map" as the place to go, which is the state that Stay must cancel
  // without asking for an ad.
  CanvasChild("LeaveLevel")->GetComponent<AnimationManager>()->AskToLeaveLevel("map");
  Frames(2);
  AdsManager::Instance()->requests.clear();
  Press("LeaveLevel/Image/Stay");
  Frames(2);
  EXPECT_TRUE(AdsManager::Instance()->requests.empty())
      << ::testing::PrintToString(AdsManager::Instance()->requests);
  EXPECT_FALSE(CanvasChild("LeaveLevel")->activeSelf());
}

TEST_F(AdMomentsTest, QuitFromTheMenuClosesTheAppThroughTheExitAd) {
  engine.LoadSceneNow("menu");
  Frames(3);
  CanvasChild("moreGames")->SetActive(true);
  CanvasChild("moreGames")->GetComponent<AnimationManager>()->Quit();
  // Quitting waits for the exit ad, so the show has to run its length before the application is
  // asked to quit.
  FramesForAShow();
  EXPECT_TRUE(platform::Application::quitRequested());
}

}  // namespace
