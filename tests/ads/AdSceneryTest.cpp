// The ad pieces of the game's own scenes, as a player meets them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsFixture.h"
#include "ads/CompanyAds.h"
#include "platform/Button.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "progress/InitScript.h"
#include "scenes/Scenes.h"

namespace {

// Links are collected in a vector instead of being opened. The opener captures this, so the
// destructor must replace it before the fixture is gone, or a later click would write into a dead
// object.
class AdSceneryTest : public AdsFixture {
 protected:
  AdSceneryTest() {
    platform::Prefs::Close();  // in memory only
    RegisterScenes(engine);
    platform::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
  }
  ~AdSceneryTest() override { platform::Application::SetUrlOpener({}); }

  std::vector<std::string> opened;
};

TEST_F(AdSceneryTest, MapHouseBannerOpensTheStorePageOfTheGameItShows) {
  engine.LoadSceneNow("map");
  Frames(2);
  auto banners = engine.FindObjectsOfType<CompanyAds>();
  // An assertion rather than an expectation, because front() on the next line needs at least one
  // element. It also pins the map to a single house banner.
  ASSERT_EQ(banners.size(), 1u);
  CompanyAds& banner = *banners.front();

  banner.GetComponent<platform::Button>()->Click();

  ASSERT_EQ(opened.size(), 1u);
  // The link is looked up with the index the banner itself holds, so the test stays valid
  // whichever game is on display. The at() call throws if the index lies outside the list.
  EXPECT_EQ(opened.front(), banner.GameLinks.at(banner.GameIndex));
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  EXPECT_EQ(opened.front().rfind("https://", 0), 0u);
}

TEST_F(AdSceneryTest, EveryScenesMediatorGivesWayToTheFirst) {
  engine.LoadSceneNow("menu");
  Frames(2);
  AdsManager* first = AdsManager::Instance();
  ASSERT_NE(first, nullptr);
  // The menu comes round again at the end, so the scene that brought the surviving mediator is
  // also loaded a second time while that mediator is alive.
  for (const char* scene : {"map", "game", "menu"}) {
    engine.LoadScene(scene);
    Frames(3);
    EXPECT_EQ(AdsManager::Instance(), first) << scene;
    EXPECT_EQ(engine.FindObjectsOfType<AdsManager>().size(), 1u) << scene;
  }
  // Start-up ran once: one splash for the run.
  EXPECT_EQ(StartAppSdk::splashesShown(), 1);
}

TEST_F(AdSceneryTest, MapGemPackPaysItsCountAfterTheVideo) {
  platform::Application::SetReachabilityOverride(
      platform::NetworkReachability::ReachableViaLocalAreaNetwork);
  engine.LoadSceneNow("map");
  Frames(3);
  FramesForAShow();  // the start-up splash
  // The balance is taken after the splash and before the click, so the difference at the end
  // belongs to the pack alone.
  const int before = InitScriptName::InitScript::Gems;
  engine.Find("Canvas")->transform().Find("GemsShop")->gameObject().SetActive(true);
  platform::GameObject& pack =
      engine.Find("Canvas")->transform().Find("GemsShop/Image/Pack4")->gameObject();
  const std::string count = pack.transform()
                                .Find("Count")
                                ->gameObject()
                                .GetComponentInChildren<platform::Text>(true)
                                ->text();

  pack.GetComponent<platform::Button>()->Click();
  FramesForAShow();

  // The expected gain is read from the label the player sees. The first two characters are dropped
  // and the rest is parsed: a two-character prefix followed by 50 yields 50.
  EXPECT_EQ(InitScriptName::InitScript::Gems, before + std::stoi(count.substr(2)));
  platform::Application::SetReachabilityOverride(std::nullopt);
}

TEST_F(AdSceneryTest, EverySceneHasTheNoticeForAFailedVideo) {
  for (const char* scene : {"menu", "map", "game"}) {
    // Each scene is tested with its own store object and notice, so Instance is fetched again
    // after every load. The notice is then closed through its own Ok button, which tests that
    // wiring too.
    engine.LoadSceneNow(scene);
    Frames(2);
    auto* store = InitScriptName::InitScript::Instance.get();
    ASSERT_NE(store, nullptr) << scene;
    ASSERT_TRUE(store->NoShow) << scene;
    store->InternetProblem();
    EXPECT_TRUE(store->NoShow->activeInHierarchy()) << scene;
    store->NoShow->transform()
        .Find("Image/Ok")
        ->gameObject()
        .GetComponent<platform::Button>()
        ->Click();
    EXPECT_FALSE(store->NoShow->activeSelf()) << scene;
  }
}

}  // namespace
