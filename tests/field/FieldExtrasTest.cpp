// The extras around the shot: butterflies and bonus items that a flying ball
// catches, the praise picture, the "Change" swap and the timed routines.
#include <gtest/gtest.h>

#include <string>

#include "balls/ShotSceneFixture.h"
#include "field/Perfect.h"
#include "field/bonus.h"
#include "field/butterfly.h"
#include "field/creatorButterFly.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Tween.h"
#include "session/LevelSession.h"

namespace {

using platform::Ref;

// Drives a played level through its extras: it puts an item in a ball's path, fires the catapult,
// lets time run and looks at what is left. Each test begins with PlayLevel, because the helpers
// find their objects in the scene it loads. Butterfly and Bonus put one item on the field, ShootUp
// sends the ball straight up at x = 0, and Press clicks a button by name. Items that may disappear
// are held in a Ref, which turns false once the object is destroyed.
class FieldExtrasTest : public ShotSceneFixture {
 protected:
  // Looked up afresh on each call, so after another PlayLevel the creator of the current scene is
  // used. A level must be loaded first, since the result is dereferenced at once.
  static creatorButterFly& Maker() {
    return *platform::Engine::Get().Find("Creator")->GetComponent<creatorButterFly>();
  }

  // A butterfly from the given side, held where it started when `still`.
  GameObject* Butterfly(int side, bool still = false) {
    // The pause covers only the creation. It is lifted again before the step below, so the rest of
    // the field runs on while a still butterfly stays put.
    Field().isPaused = still;
    const size_t before = engine.FindObjectsOfType<butterfly>().size();
    Maker().createButterFly(side);
    const auto fliers = engine.FindObjectsOfType<butterfly>();
    EXPECT_EQ(fliers.size(), before + 1);
    Field().isPaused = false;
    // The count check above backs this choice: there is one butterfly more than before, and the
    // last in the list is taken as the new one.
    GameObject* made = &fliers.back()->gameObject();
    engine.Step();
    return made;
  }

  // Gives the item one step to start, then points its target at the very spot where it is put.
  // With nowhere left to go it waits there for the ball, instead of crossing the field as a fresh
  // bonus does.
  GameObject* Bonus(const platform::Template& item, Vec3 at) {
    GameObject* made = platform::Instantiate(item);
    engine.Step();
    made->GetComponent<bonus>()->target = at;
    made->transform().SetPosition(at);
    return made;
  }

  // Shoots straight up and waits for the shot to be in the air.
  void ShootUp() {
    ReleaseAt({0, 3});
    ASSERT_TRUE(Ready().setTarget);
  }

  static void Press(const char* button) {
    platform::Engine::Get().Find(button)->GetComponent<platform::Button>()->Click();
  }
};

TEST_F(FieldExtrasTest, AButterflyFromTheLeftEntersMirroredAndLeavesPastTheEdge) {
  PlayLevel(kSmallLevel);
  Ref<GameObject> flier = Butterfly(-1);
  ASSERT_TRUE(flier);
  EXPECT_LT(flier->transform().localScale().x, 0) << "mirrored to face right";
  EXPECT_LT(flier->transform().position().x, -2.5f);
  float lastX = flier->transform().position().x;
  // The position is read before each step, as it cannot be read once the butterfly is gone. The
  // last reading may fall one routine step short of the edge: 18 * 0.02 = 0.36, so about 3.64,
  // which is why 3.5 is asked for below and not 4.
  while (flier) {
    lastX = flier->transform().position().x;
    engine.Step();
  }
  EXPECT_GT(lastX, 3.5f) << "it flew right until it passed x = 4";
}

struct SpeedCase {
  const char* name;
  bool arcade;
  // World units per second.
  float speed;
};

class ButterflySpeedTest : public FieldExtrasTest,
                           public ::testing::WithParamInterface<SpeedCase> {};

// Distance is compared with the time the engine's clock really advanced. In 0.2 s a normal
// butterfly covers about 3.6 units and an arcade one 1.08, far enough apart for the 0.4 tolerance,
// which is just over one 0.36 unit step of the routine.
TEST_P(ButterflySpeedTest, ArcadeModeFliesAtThreeTenthsOfTheSpeed) {
  PlayLevel(kSmallLevel);
  Field().arcadeMode = GetParam().arcade;
  Ref<GameObject> flier = Butterfly(1);
  const float start = flier->transform().position().x;
  const double from = engine.time();
  RunSeconds(0.2f);
  ASSERT_TRUE(flier);
  const float seconds = static_cast<float>(engine.time() - from);
  // 18 units a second, or 0.3 of that; the routine steps every 0.02 s.
  EXPECT_NEAR(start - flier->transform().position().x, GetParam().speed * seconds, 0.4f);
  Field().arcadeMode = false;
}

INSTANTIATE_TEST_SUITE_P(Modes, ButterflySpeedTest,
                         ::testing::Values(SpeedCase{"Normal", false, 18},
                                           SpeedCase{"Arcade", true, 18 * 0.3f}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(FieldExtrasTest, OnlyAFlyingBallTakesAButterfly) {
  PlayLevel(kSmallLevel);
  GameObject* ready = CatapultBall();
  Ref<GameObject> flier = Butterfly(1, true);
  // Laid right on the resting ball, so nothing but the ball's state can keep the butterfly from
  // being taken.
  flier->transform().SetPosition(ready->transform().position());
  RunSeconds(0.1f);
  EXPECT_TRUE(flier) << "a ball resting in the catapult does nothing";
  flier->transform().SetPosition({0, 0.5f, 0});
  ShootUp();
  RunSeconds(0.5f);
  EXPECT_FALSE(flier);
}

TEST_F(FieldExtrasTest, ACaughtVineBonusSwitchesTheVineOnlyWhileItIsOff) {
  // Left on by the level before.
  PlayLevel(kSmallLevel);
  Field().ElectricBoost = true;
  // Loading again has to clear the flag; otherwise the first bonus would find the vine already on
  // and its switching could not be seen.
  PlayLevel(kSmallLevel);
  ASSERT_FALSE(Field().ElectricBoost) << "a level starts without the vine";
  Ref<GameObject> first = Bonus(Field().BonusLiana, {0, 0.5f, -10});
  ShootUp();
  RunSeconds(0.5f);
  EXPECT_FALSE(first);
  EXPECT_TRUE(Field().ElectricBoost);
  EXPECT_TRUE(Field().ElectricLiana->activeSelf());

  // The second shot needs a fresh ball: one in the catapult, marked ready, with newBall2 empty
  // again.
  ASSERT_TRUE(RunUntil([] { return CatapultBall() && Ready().newBall && !Field().newBall2; }, 600));
  Ref<GameObject> second = Bonus(Field().BonusLiana, {0, 0.5f, -10});
  ShootUp();

  RunSeconds(0.5f);
  RunSeconds(0.5f);
  EXPECT_FALSE(second) << "taken, but it switches nothing off";
  EXPECT_TRUE(Field().ElectricBoost);
}

TEST_F(FieldExtrasTest, AScoreBonusIsOnlyTakenAndARestingBallLeavesItAlone) {
  PlayLevel(kSmallLevel);
  GameObject* ready = CatapultBall();
  Ref<GameObject> item = Bonus(Field().BonusScore, ready->transform().position());
  RunSeconds(0.1f);
  EXPECT_TRUE(item);
  // Target and position move together, or the item would set off from its new place back to the
  // old one.
  item->GetComponent<bonus>()->target = {0, 0.5f, -10};
  item->transform().SetPosition({0, 0.5f, -10});
  const int before = mainscript::Score();
  ShootUp();
  RunSeconds(0.5f);
  EXPECT_FALSE(item);
  EXPECT_FALSE(Field().ElectricBoost);
  EXPECT_EQ(mainscript::Score(), before);
}

TEST_F(FieldExtrasTest, ABonusDriftsAcrossAndIsGoneOnceOffTheField) {
  PlayLevel(kSmallLevel);
  Ref<GameObject> item = platform::Instantiate(Field().BonusScore);
  engine.Step();
  const float startX = item->transform().position().x;
  EXPECT_NEAR(std::abs(startX), 3, 0.05f);
  RunSeconds(1.0f);
  ASSERT_TRUE(item);
  // Measures the distance to the point 8 units across from the start. From 3 that point is -5: at
  // x = 1 the sum is 1 - 3 + 8 = 6 and passes, while standing still gives 8 and drifting outwards
  // gives more.
  EXPECT_LT(std::abs(item->transform().position().x - startX + (startX > 0 ? 8 : -8)), 8)
      << "on its way across";
  RunSeconds(3.0f);
  EXPECT_FALSE(item);
}

TEST_F(FieldExtrasTest, PraiseShowsAPictureForTwoSecondsAndASecondCallChangesNothing) {
  PlayLevel(kSmallLevel);
  GameObject& praise = *Field().perfect;
  praise.SetActive(true);
  const std::string shown = praise.GetComponent<platform::Image>()->sprite;
  const auto& pictures = praise.GetComponent<Perfect>()->images;
  EXPECT_NE(std::find(pictures.begin(), pictures.end(), shown), pictures.end());
  RunSeconds(1.5f);
  // This call comes at 1.5 s and the last check at 2.1 s. If it started the two seconds afresh,
  // the picture would stay until 3.5 s and that check would fail.
  praise.SetActive(true);
  EXPECT_EQ(praise.GetComponent<platform::Image>()->sprite, shown);
  RunSeconds(0.6f);
  EXPECT_FALSE(praise.activeSelf()) << "still 2 s from the first call";
}

TEST_F(FieldExtrasTest, ChangeSwapsAtOnceAndASecondPressSwapsBack) {
  PlayLevel(kSmallLevel);
  GameObject* a = CatapultBall();
  ASSERT_TRUE(RunUntil([] { return SecondBall() != nullptr; }, 120));
  GameObject* b = SecondBall();
  Press("Change");
  EXPECT_EQ(CatapultBall(), b) << "the boxes are swapped before the balls have moved";
  EXPECT_EQ(SecondBall(), a);
  EXPECT_TRUE(LevelSession::Current()->waitForAnim);
  RunSeconds(0.1f);
  Press("Change");
  EXPECT_EQ(CatapultBall(), a);
  EXPECT_EQ(SecondBall(), b);
  RunSeconds(0.5f);
  EXPECT_FALSE(LevelSession::Current()->waitForAnim);
  EXPECT_TRUE(a->GetComponent<ball>()->newBall) << "back in the catapult and ready";
  EXPECT_FALSE(b->GetComponent<ball>()->newBall) << "the waiting ball cannot be shot";
  EXPECT_LT(Vec3::Distance(a->transform().position(), Field().boxCatapult->transform().position()),
            1e-3f);
  EXPECT_LT(Vec3::Distance(b->transform().position(), Field().boxSecond->transform().position()),
            1e-3f);
}

// A level left in the middle of a swap does not hand its wait to the next:
// the next level's boxes fill and its catapult ball is ready.
TEST_F(FieldExtrasTest, ALevelLeftDuringASwapLeavesTheNextLevelsBoxesFree) {
  PlayLevel(kSmallLevel);
  ASSERT_TRUE(RunUntil([] { return SecondBall() != nullptr; }, 120));
  Press("Change");
  ASSERT_TRUE(LevelSession::Current()->waitForAnim);
  PlayLevel(kSmallLevel);
  // Asked directly after loading, before any wait, so a flag carried over from the old level has
  // no time to clear.
  EXPECT_FALSE(LevelSession::Current()->waitForAnim);
  EXPECT_TRUE(RunUntil([] { return CatapultBall() && Ready().newBall && SecondBall(); }, 120));
}

TEST_F(FieldExtrasTest, ChangeWhileBothBoxesNameTheBallMovingInSwapsNothing) {
  PlayLevel(kSmallLevel);
  ASSERT_TRUE(RunUntil([] { return SecondBall() != nullptr; }, 120));
  GameObject* next = SecondBall();
  ShootUp();
  // After a shot the waiting ball moves up, and for a moment both boxes name it. The limit of 10
  // is short so that the press falls inside that moment.
  ASSERT_TRUE(RunUntil([next] { return CatapultBall() == next; }, 10));
  ASSERT_EQ(SecondBall(), next) << "the second box names it until it is 0.9 away";
  Press("Change");
  EXPECT_FALSE(LevelSession::Current()->waitForAnim);
  ASSERT_TRUE(RunUntil([next] { return next->GetComponent<ball>()->newBall; }, 60));
  EXPECT_EQ(CatapultBall(), next);
  EXPECT_LT(
      Vec3::Distance(next->transform().position(), Field().boxCatapult->transform().position()),
      1e-3f)
      << "the next shot leaves from the catapult";
}

TEST_F(FieldExtrasTest, ALevelLeftDuringASwapStartsTheNextWithItsQueueRunning) {
  PlayLevel(kSmallLevel);
  ASSERT_TRUE(RunUntil([] { return SecondBall() != nullptr; }, 120));
  Press("Change");
  ASSERT_TRUE(LevelSession::Current()->waitForAnim);
  PlayLevel(kSmallLevel);
  // Asked without a RunUntil, so the second box has to be filled by the time PlayLevel returns.
  EXPECT_NE(SecondBall(), nullptr);
}

TEST_F(FieldExtrasTest, ChangeDoesNothingOutsidePlay) {
  PlayLevel(kSmallLevel);
  ASSERT_TRUE(RunUntil([] { return SecondBall() != nullptr; }, 120));
  GameObject* a = CatapultBall();
  // Both boxes are already filled here, so only the paused state stands in the way of a swap.
  SetState(GameState::Pause);
  Press("Change");
  EXPECT_EQ(CatapultBall(), a);
  EXPECT_FALSE(LevelSession::Current()->waitForAnim);
}

TEST_F(FieldExtrasTest, ALevelSendsButterfliesFromTheLeftFirstAndBlinksItsArrows) {
  PlayLevel(kSmallLevel);
  ASSERT_TRUE(RunUntil([this] { return !engine.FindObjectsOfType<butterfly>().empty(); }, 60 * 10));
  EXPECT_NE(engine.FindObjectsOfType<butterfly>().front()->revertButterFly, 1)
      << "the sign flips before the first call";
  ASSERT_TRUE(RunUntil([] { return Field().arrows->activeSelf(); }, 60 * 31));
  RunSeconds(3.1f);
  EXPECT_FALSE(Field().arrows->activeSelf());
}

}  // namespace
