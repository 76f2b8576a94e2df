// The chicken rescue of a turning level: when the check runs, the freed
// chicken's flight, and the win it brings with its panels.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "play/GameSceneFixture.h"

namespace {

// Plays a small turning level through the chicken check, from the call to CheckFreeChicken to the
// level-complete panel. The check moves the state to WaitForChicken, waits about a second and a
// half, then either returns to play or frees the chicken and raises TargetCounter, which wins the
// level on the next frame. ClearTheWheel sets up the free case. Timings are measured in engine
// time, so the tests move on only as they step the engine.
class ChickenTest : public GameSceneFixture {
 protected:
  // Takes every coloured ball off the wheel at once, as a last pop would.
  void ClearTheWheel() {
    // The balls are gathered first because destroying one changes the child list being walked.
    std::vector<platform::GameObject*> coloured;
    for (platform::GameObject* child : Field().Balls->transform().children()) {
      if (!child->CompareTag("chicken")) coloured.push_back(child);
    }
    for (platform::GameObject* b : coloured) engine.DestroyImmediate(b);
  }

  platform::GameObject* Chicken() const { return engine.FindWithTag("chicken"); }

  platform::GameObject* CompletePanelChild(std::string_view path) const {
    platform::GameObject* panel = CanvasChild("MenuComplete");
    // A missing panel or a wrong path both come back as null, so callers assert before they use
    // the result.
    platform::Transform* child = panel ? panel->transform().Find(path) : nullptr;
    return child ? &child->gameObject() : nullptr;
  }
};

TEST_F(ChickenTest, AFreedChickenDipsFliesToTheCornerAndWinsTheLevel) {
  LoadLevel(kSmallWheel);
  StartPlaying();
  ASSERT_NE(Chicken(), nullptr);
  ClearTheWheel();
  // With no moves left, the test also shows that a pending check holds back the loss, and the win
  // has no moves to turn into bonus shots.
  LevelData::SetLimitAmount(0);
  mainscript::SetScore(250);

  Field().CheckFreeChicken();
  EXPECT_EQ(State(), GameState::WaitForChicken);
  const platform::Vec3 home = Chicken()->transform().position();
  // Just short of the wait; the parameterised test below uses 1.6 seconds to land just past it.
  RunSeconds(1.45f);
  EXPECT_EQ(Field().TargetCounter, 0) << "the check looks only after its wait";
  EXPECT_EQ(State(), GameState::WaitForChicken) << "no loss while the check waits";

  ASSERT_TRUE(RunUntil([] { return Field().TargetCounter == 1; }, 10));
  platform::GameObject* chicken = Chicken();
  ASSERT_NE(chicken, nullptr);
  // The Ref turns false when the chicken is destroyed, whereas the raw pointer would dangle, so
  // the loop below tests the Ref.
  const platform::Ref<platform::GameObject> flying = chicken;
  EXPECT_EQ(chicken->GetComponent<platform::SpriteRenderer>()->sortingLayerName, "UI layer");

  engine.Step();
  EXPECT_EQ(State(), GameState::Win) << "won while the chicken is still in the air";
  EXPECT_TRUE(CanvasChildShown("LevelCleared"));
  EXPECT_FALSE(CanvasChildShown("MenuComplete"));

  const double start = engine.time();
  // Starting from the home height means a flight that only rises leaves this unchanged and fails
  // the dip check.
  float lowest = home.y;
  platform::Vec3 last = home;
  // The one-second cap ends the loop if the chicken stays. The position is read before the step,
  // so last holds the final place seen before it went.
  while (flying && engine.time() - start < 1.0) {
    last = flying->transform().position();
    lowest = std::min(lowest, last.y);
    engine.Step();
  }
  EXPECT_FALSE(flying) << "the chicken is gone once it has flown";
  EXPECT_LT(engine.time() - start, 0.7);
  EXPECT_LT(lowest, home.y - 0.5f) << "it dips before it rises";
  EXPECT_NEAR(last.x, 2.3f, 0.05f);
  EXPECT_NEAR(last.y, 6.0f, 0.05f);

  ASSERT_TRUE(RunUntil([this] {
    RemoveTagged("Ball");
    return CanvasChildShown("MenuComplete");
  }));
  EXPECT_FALSE(CanvasChildShown("LevelCleared"));
  ASSERT_EQ(Field().stars, 2);
  // The panel grows in, then counts its stars and score up.
  engine.RunFrames(150);
  // With two stars, 1 and 2 pass i <= 2 and must be shown, while star 3 must stay hidden.
  for (int i = 1; i <= 3; ++i) {
    platform::GameObject* star = CompletePanelChild("Image/Star" + std::to_string(i));
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->activeSelf(), i <= 2) << "star " << i;
  }
  platform::GameObject* scores = CompletePanelChild("Image/Scores");
  ASSERT_NE(scores, nullptr);
  // Compared with the live score rather than 250, so points added after the win do not matter.
  EXPECT_EQ(scores->GetComponentInChildren<platform::Text>()->text(),
            std::to_string(mainscript::Score()));
}

struct CheckCase {
  const char* name;
  bool wheel;
  bool clearTheWheel;
  GameState stateAtCall;
  // Decides both expectations: true means WaitForChicken and then Playing, false means the state
  // stays as it was at the call.
  bool checkRuns;
};

class ChickenCheckTest : public ChickenTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(ChickenCheckTest, OnlyAWheelInPlayIsCheckedAndABusyWheelPlaysOn) {
  const CheckCase& c = GetParam();
  LoadLevel(c.wheel ? kSmallWheel : kSmallLevel);
  StartPlaying();
  // In the paused case the chicken hangs free, so a TargetCounter of zero shows that the state
  // stopped the check, not leftover balls.
  if (c.clearTheWheel) ClearTheWheel();
  SetState(c.stateAtCall);

  Field().CheckFreeChicken();
  EXPECT_EQ(State(), c.checkRuns ? GameState::WaitForChicken : c.stateAtCall);

  RunSeconds(1.6f);
  EXPECT_EQ(Field().TargetCounter, 0);
  EXPECT_EQ(State(), c.checkRuns ? GameState::Playing : c.stateAtCall);
  if (c.wheel) {
    EXPECT_NE(Chicken(), nullptr) << "a chicken still held stays put";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Calls, ChickenCheckTest,
    ::testing::Values(CheckCase{"ColouredBallsLeft", true, false, GameState::Playing, true},
                      CheckCase{"PausedWheel", true, true, GameState::Pause, false},
                      CheckCase{"HangingField", false, false, GameState::Playing, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace

namespace {

// The container is the scene's own wiring: losing it is a mistake in the
// scene that stops a development build loudly, never a rescue and a win.
TEST_F(ChickenTest, WithoutTheBallContainerTheGameStopsInsteadOfFreeingTheChicken) {
#ifdef NDEBUG
  // With NDEBUG defined assert compiles to nothing, so there would be no death to expect.
  GTEST_SKIP() << "asserts are off in this build";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  LoadLevel(kSmallWheel);
  StartPlaying();
  engine.DestroyImmediate(Field().Balls.get());
  EXPECT_DEATH(
      {
        Field().CheckFreeChicken();
        RunSeconds(2.0f);
      },
      "target is gone");
#endif
}

}  // namespace
