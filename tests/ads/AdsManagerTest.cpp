/*
 * Checks that one mediator outlives scene changes, is found again after its held pointer is
 * dropped, and keeps a bounded list of what it was asked to show. The fixture registers two scenes
 * that both create a mediator; the tests load them, call the mediator directly or through
 * InterstitialRequest, and read its list. Class-wide values are reset before and after a test
 * because Instance() is shared by the whole process.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/headless/HeadlessBackend.h"
#include "play/InterstitialRequest.h"
#include "scenes/ClassWideState.h"

using platform::GameObject;

namespace {

class AdsManagerTest : public ::testing::Test {
 protected:
  AdsManagerTest() {
    ResetClassWideState();
    // Each scene brings its own mediator, as the scene data does.
    for (auto [name, index] : {std::pair{"first", 0}, std::pair{"second", 1}}) {
      engine.RegisterScene(name, index,
                           [] { GameObject::Create("AdsManager")->AddComponent<AdsManager>(); });
    }
  }
  ~AdsManagerTest() override { ResetClassWideState(); }

  // Declared before the engine, which is constructed from it; members are built in this order and
  // destroyed in reverse.
  platform::HeadlessBackend backend;
  platform::Engine engine{backend};
};

TEST_F(AdsManagerTest, MediatorOfALaterSceneDestroysItselfAndTheFirstStays) {
  engine.LoadSceneNow("first");
  AdsManager* first = AdsManager::Instance();
  ASSERT_NE(first, nullptr);

  engine.LoadScene("second");
  engine.RunFrames(2);

  EXPECT_EQ(AdsManager::Instance(), first);
  EXPECT_EQ(engine.FindObjectsOfType<AdsManager>().size(), 1u);
}

TEST_F(AdsManagerTest, InstanceFindsTheSceneMediatorWhenNoneIsHeld) {
  engine.LoadSceneNow("first");
  AdsManager* woken = AdsManager::Instance();
  // Drops the held pointer but not the object, so the next Instance() has to find the mediator in
  // the scene.
  AdsManager::ResetInstance();

  EXPECT_EQ(AdsManager::Instance(), woken);
  EXPECT_TRUE(woken->gameObject().dontDestroyOnLoad());
}

TEST_F(AdsManagerTest, LevelEndRequestsReachTheMediator) {
  engine.LoadSceneNow("first");

  InterstitialRequest::ShowEngineOrInterstitialAd();
  InterstitialRequest::ShowInterstitialOrEngineAd();

  const std::vector<std::string>& requests = AdsManager::Instance()->requests;
  EXPECT_EQ(std::count(requests.begin(), requests.end(), "ShowEngineOrInterstitialAd"), 1);
  EXPECT_EQ(std::count(requests.begin(), requests.end(), "ShowInterstitialOrEngineAd"), 1);
}

// A whole session of ad moments keeps the list of requests short: the last ones, in order.
TEST_F(AdsManagerTest, ALongRunKeepsOnlyTheLastRequests) {
  engine.LoadSceneNow("first");
  AdsManager* ads = AdsManager::Instance();
  // Two requests a turn make 6 x kKeptRequests, plus one after the loop, so old entries must have
  // been dropped from the front.
  for (size_t i = 0; i < 3 * AdsManager::kKeptRequests; ++i) {
    ads->ShowBannerAtTopCenter();
    ads->HideBanner();
  }
  ads->ShowBannerAtBottomCenter();

  ASSERT_EQ(ads->requests.size(), AdsManager::kKeptRequests);
  EXPECT_EQ(ads->requests.back(), "ShowBannerAtBottomCenter");
  EXPECT_EQ(ads->requests.end()[-2], "HideBanner");
  EXPECT_EQ(ads->requests.end()[-3], "ShowBannerAtTopCenter");
}

}  // namespace
