// The level's three boost buttons and buying a boost with gems, in the real
// "game" scene.
#include <gtest/gtest.h>

#include <string>

#include "balls/ball.h"
#include "levels/LevelData.h"
#include "menus/AnimationManager.h"
#include "menus/BoostShop.h"
#include "platform/Prefs.h"
#include "play/GameSceneFixture.h"
#include "progress/InitScript.h"
#include "sound/SoundBase.h"

using InitScriptName::InitScript;

namespace {

class BoostPurchaseTest : public GameSceneFixture {
 protected:
  // Loads the level and runs frames until it is in play with a ball on the catapult. Tests read
  // that ball straight away, so waiting for the state alone would not be enough.
  void Playing() {
    LoadLevel();
    StartPlaying();
    RunUntil([] { return State() == GameState::Playing && CatapultBall(); });
  }
  AnimationManager& Buttons() { return *Find("HudButtons")->GetComponent<AnimationManager>(); }
  BoostShop& Shop() { return *CanvasChild("BoostShop")->GetComponent<BoostShop>(); }
  // A running total, so a test compares it with an earlier reading instead of expecting a fixed
  // number.
  int Clicks() { return backend.sounds().CountOf(SoundBase::Instance->click); }
};

struct ButtonCase {
  const char* name;
  // A pointer to a member function, so one test body can press whichever button the case names.
  void (AnimationManager::*press)();
  BoostType type;
};

// GoogleTest finds this by argument lookup and prints the name in failure messages instead of the
// struct's raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class BoostButtonTest : public BoostPurchaseTest,
                        public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(BoostButtonTest, WithNoneOwnedOffersItsBoostOnlyWhilePlaying) {
  const ButtonCase& c = GetParam();
  Playing();
  SetState(GameState::Pause);
  // Read after the level is up, so clicks played while loading do not count against the button.
  const int clicks = Clicks();

  (Buttons().*c.press)();
  EXPECT_EQ(Clicks(), clicks);  // not even the click
  EXPECT_FALSE(CanvasChildShown("BoostShop"));

  SetState(GameState::Playing);
  (Buttons().*c.press)();
  EXPECT_GT(Clicks(), clicks);
  EXPECT_TRUE(CanvasChildShown("BoostShop"));
  EXPECT_EQ(Shop().boostType, c.type);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, BoostButtonTest,
    ::testing::Values(
        ButtonCase{"FiveMoves", &AnimationManager::FiveBallsBoost, BoostType::FiveBallsBoost},
        ButtonCase{"ColourBall", &AnimationManager::ColorBallBoost, BoostType::ColorBallBoost},
        ButtonCase{"FireBall", &AnimationManager::FireBallBoost, BoostType::FireBallBoost}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct BuyCase {
  const char* name;
  BoostType type;
  // Added to the shop's own price, so the cases hold whatever a boost costs: 0 is the exact price,
  // 7 leaves seven gems, -1 is one short.
  int gemsOverPrice;  // negative: short of the price
};

void PrintTo(const BuyCase& c, std::ostream* os) { *os << c.name; }

class BuyBoostTest : public BoostPurchaseTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(BuyBoostTest, GemsBuyTheBoostAndItActsAtOnce) {
  const BuyCase& c = GetParam();
  Playing();
  Shop().SetBoost(c.type);
  const int price = Shop().PriceOf(c.type);
  // At a price of zero a paid boost and an unpaid one would leave the same gems.
  ASSERT_GT(price, 0);
  InitScript::Gems = price + c.gemsOverPrice;
  const float moves = LevelData::LimitAmount();
  // Taken before buying, so the fire ball check further down looks at the very ball that was
  // waiting at the time.
  platform::GameObject* catapultBall = CatapultBall();
  ASSERT_NE(catapultBall, nullptr);

  Shop().BuyBoost();

  const bool bought = c.gemsOverPrice >= 0;
  // Buying takes the price off: price + 7 leaves 7. One gem short, the count stays at price - 1.
  EXPECT_EQ(InitScript::Gems, bought ? c.gemsOverPrice : price + c.gemsOverPrice);
  EXPECT_EQ(CanvasChildShown("GemsShop"), !bought);
  // Short of gems: the gem shop takes the boost shop's place and gives it back on closing.
  EXPECT_FALSE(CanvasChildShown("BoostShop"));
  if (!bought) {
    CanvasChild("GemsShop")->GetComponent<AnimationManager>()->CloseMenu();
    EXPECT_TRUE(CanvasChildShown("BoostShop"));
    EXPECT_EQ(State(), GameState::Pause) << "the boost shop still holds the level";
  }
  const bool fiveMoves = c.type == BoostType::FiveBallsBoost;
  // Only a paid five-moves boost raises the limit. The fire ball bought at its exact price expects
  // moves + 0.
  EXPECT_FLOAT_EQ(LevelData::LimitAmount(), moves + (bought && fiveMoves ? 5 : 0));
  if (c.type == BoostType::FireBallBoost) {
    EXPECT_EQ(catapultBall->GetComponent<ball>()->fireBall, bought);
  }
  if (bought) {
    EXPECT_EQ(State(), GameState::WaitAfterClose);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Purchases, BuyBoostTest,
    ::testing::Values(BuyCase{"FireBallWithExactlyThePrice", BoostType::FireBallBoost, 0},
                      BuyCase{"FiveMovesWithGemsToSpare", BoostType::FiveBallsBoost, 7},
                      BuyCase{"FireBallOneGemShort", BoostType::FireBallBoost, -1},
                      BuyCase{"ColourBallOneGemShort", BoostType::ColorBallBoost, -1}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Right after a shot the catapult waits a moment for the next ball: a fire
// ball bought then is kept for that ball, not paid for and lost.
TEST_F(BoostPurchaseTest, AFireBallBoughtWhileTheCatapultIsEmptyWaitsForTheNextBall) {
  Playing();
  ASSERT_TRUE(RunUntil([] { return CatapultBall()->GetComponent<ball>()->newBall; }));
  const platform::Vec2 up{0, 3};  // straight up from the catapult, into the field
  backend.PressAtWorld(up);
  // A frame runs between press and release, so the engine sees the button held before it is let
  // go.
  engine.Step();
  backend.ReleaseAtWorld(up);
  // The empty catapult is the very condition under test. Without this stop, the boost could go to
  // the old ball and prove nothing.
  ASSERT_TRUE(RunUntil([] { return CatapultBall() == nullptr; }));
  Shop().SetBoost(BoostType::FireBallBoost);
  InitScript::Gems = Shop().PriceOf(BoostType::FireBallBoost);

  Shop().BuyBoost();

  EXPECT_EQ(InitScript::Gems, 0);
  // With no ball to act on, the bought boost is kept as a count of one in the preferences.
  EXPECT_EQ(platform::Prefs::GetInt("FireBallBoost"), 1);
  // Both conditions matter: the button does nothing unless the level is playing, and the boost
  // needs a ball to change.
  ASSERT_TRUE(RunUntil([] { return State() == GameState::Playing && CatapultBall(); }));
  Buttons().FireBallBoost();
  EXPECT_TRUE(CatapultBall()->GetComponent<ball>()->fireBall);
  // The press uses up the stored boost, taking the count from 1 to 0.
  EXPECT_EQ(platform::Prefs::GetInt("FireBallBoost"), 0);
}

}  // namespace
