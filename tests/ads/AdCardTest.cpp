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

class AdCardTest : public AdsFixture {
 protected:
  AdCardTest() { AdSimulation::drawPanels = true; }

  // Every text of the ad cards on screen, lower-cased, one a line.
  std::string CardTexts() const {
    std::string all;
    for (platform::Text* text : engine.FindObjectsOfType<platform::Text>()) {
      const platform::Transform* root = &text->gameObject().transform();
      while (root->parent()) root = root->parent();
      if (root->gameObject().name() == object_names::kTestAd) all += text->text() + "\n";
    }
    std::transform(all.begin(), all.end(), all.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return all;
  }
};

struct VideoCardCase {
  const char* name;
  bool admobFills;
  void (AdsManager::*request)();
  bool rewarded;
};

void PrintTo(const VideoCardCase& c, std::ostream* os) { *os << c.name; }

class VideoCardTest : public AdCardTest, public ::testing::WithParamInterface<VideoCardCase> {};

TEST_P(VideoCardTest, OnlyARewardedVideoSpeaksOfAReward) {
  const VideoCardCase& c = GetParam();
  Network(AdMob).loadSucceeds = c.admobFills;
  AdsManager& ads = StartMediator();
  RewardProbe& shop = ArmedProbe();

  (ads.*c.request)();
  Frames(60);
  ASSERT_EQ(TestAdPanel::showing(), 1);
  const std::string during = CardTexts();
  FramesForAShow();
  const std::string atTheEnd = CardTexts();
  backend.TapKey(platform::KeyCode::Escape);
  Frames(3);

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
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
