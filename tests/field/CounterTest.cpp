// HUD counters show the level's numbers as the player should read them.
#include <gtest/gtest.h>

#include <string>

#include "field/Counter.h"
#include "levels/LevelData.h"
#include "platform/Animation.h"
#include "platform/Text.h"
#include "play/GameSceneFixture.h"

namespace {

class CounterTest : public GameSceneFixture {
 protected:
  // Dereferences without a check, so the name must be that of a HUD child with a Text.
  platform::Text& Label(const char* name) {
    return *CanvasOf(name)->GetComponent<platform::Text>();
  }
  platform::GameObject* CanvasOf(const char* name) {
    platform::Transform* child = Find("HUD")->transform().Find(name);
    return child ? &child->gameObject() : nullptr;
  }
};

struct TargetCase {
  const char* name;
  ModeGame mode;
  int reached;
  int total;
  const char* shown;
};

class TargetCounterTest : public CounterTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(TargetCounterTest, ShowsTargetsReachedOutOfWhatTheModeAsks) {
  LoadLevel();
  RunUntilPreTutorial();
  // Mode and counts are overwritten after loading, and the single step below lets the counter
  // write its text from them.
  LevelData::mode = GetParam().mode;
  Field().TargetCounter = GetParam().reached;
  Field().TotalTargets = GetParam().total;
  engine.Step();
  EXPECT_EQ(Label("Target").text(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, TargetCounterTest,
    ::testing::Values(TargetCase{"VerticalCapsAtSix", ModeGame::Vertical, 8, 0, "6/6"},
                      TargetCase{"RoundedNoneYet", ModeGame::Rounded, 0, 0, "0/1"},
                      TargetCase{"AnimalsNoCap", ModeGame::Animals, 3, 7, "3/7"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(CounterTest, FewMovesTurnRedAndWarnOnlyWhilePlaying) {
  LoadLevel();
  StartPlaying();
  engine.Step();
  platform::Text& moves = Label("Moves");
  const platform::Color normal = moves.color();
  // Six is still quiet; five is the first amount here that can warn.
  LevelData::SetLimitAmount(6);
  engine.Step();
  EXPECT_EQ(moves.text(), "6");
  EXPECT_EQ(backend.sounds().CountOf("alert"), 0);

  SetState(GameState::Pause);
  LevelData::SetLimitAmount(5);
  engine.Step();
  EXPECT_EQ(moves.text(), "5");
  EXPECT_EQ(moves.color().r, normal.r);
  EXPECT_EQ(backend.sounds().CountOf("alert"), 0);

  SetState(GameState::Playing);
  // The amount has not changed since the pause. Returning to Playing is enough to set off the red,
  // the animation and one alert.
  engine.Step();
  EXPECT_EQ(moves.color().g, 0) << "red";
  EXPECT_TRUE(CanvasOf("Moves")->GetComponent<platform::Animation>()->isPlaying());
  EXPECT_EQ(backend.sounds().CountOf("alert"), 1);

  LevelData::SetLimitAmount(12);
  engine.Step();
  EXPECT_EQ(moves.color().g, 0) << "once red it stays red";
}

TEST_F(CounterTest, TheScoreFollowsTheField) {
  LoadLevel();
  RunUntilPreTutorial();
  mainscript::SetScore(1234);
  engine.Step();
  EXPECT_EQ(Label("Score").text(), "1234");
}

TEST(CounterText, BoostCountsInviteToBuyWhenNoneAreLeft) {
  // Zero and below both give the plus sign, so a negative count never reaches the player as a
  // number.
  EXPECT_EQ(Counter::GetPlus(0), "+");
  EXPECT_EQ(Counter::GetPlus(-1), "+");
  EXPECT_EQ(Counter::GetPlus(2), "2");
}

}  // namespace
