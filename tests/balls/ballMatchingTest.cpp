#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "balls/ShotSceneFixture.h"
#include "balls/ball.h"
#include "platform/Ref.h"
#include "play/mainscript.h"
#include "vocabulary/FieldStats.h"

using platform::GameObject;
using platform::Vec3;

namespace {

struct GridCell {
  int row;
  int col;
};

class MatchFixture : public ShotSceneFixture {
 protected:
  // A blue shot settles in the cell and the field controller runs its match check.
  GameObject* MatchBlueShotAt(GridCell cell) {
    GameObject* shot = LandShotAt(CellPos(cell.row, cell.col), BallColor::blue);
    // ASSERT_TRUE works only in a function returning void, so a shot that never settles is
    // reported here and the test goes on. The returned ball belongs to the group it forms and may
    // be destroyed later; a caller that waits for that has to hold it in a Ref.
    EXPECT_TRUE(RunUntilSettled(shot)) << "the shot never settled";
    return shot;
  }
};

// ===========================================================================
// Group sizes and scores
// ===========================================================================

struct GroupCase {
  const char* name;
  std::vector<std::string> rows;
  GridCell landing;
  int entries;  // countOfPreparedToDestroy: the group list, repeats included
  int popped;
  int score;
};

class GroupSizeTest : public MatchFixture, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupSizeTest, PopsThreeOrMoreAndScoresTheRunningTotal) {
  const GroupCase& c = GetParam();
  PlayLevel(AnimalsLevel(c.rows));
  const int scoreBefore = mainscript::score;
  const int bouncesBefore = Field().bounceCounter;
  // Starting from 2 keeps the outcomes apart: a pop raises the combo to 3, a miss resets it to 0.
  Field().SetComboCount(2);
  // A stage where one miss does not yet bring the grid down, so the count stays readable.
  const int stageBefore = mainscript::stage;
  mainscript::stage = 3;

  MatchBlueShotAt(c.landing);
  // stage is static and outlives the test, so it is put back as soon as the match check has run.
  mainscript::stage = stageBefore;
  EXPECT_EQ(Field().countOfPreparedToDestroy, c.entries);
  RunSeconds(0.3f);
  EXPECT_EQ(FieldStats::popped, c.popped);
  EXPECT_EQ(mainscript::score - scoreBefore, c.score);
  if (c.popped > 0) {
    EXPECT_EQ(Field().ComboCount(), 3);
  } else {
    EXPECT_EQ(Field().ComboCount(), 0);
    EXPECT_EQ(Field().bounceCounter, bouncesBefore + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Groups, GroupSizeTest,
    ::testing::Values(
        GroupCase{"APairDoesNotPop", {"4 4 4 4 4 1 4 4 4 4 4"}, {1, 5}, 2, 0, 0},
        GroupCase{"ThreeInALine", {"4 4 4 4 1 1 4 4 4 4 4"}, {1, 5}, 3, 3, 60},
        GroupCase{"Four", {"4 4 4 1 1 1 4 4 4 4 4"}, {1, 5}, 4, 4, 100},
        // Each of the two touches the shot and the other: one stands twice.
        GroupCase{"TriangleCountsARepeat", {"4 4 4 4 1 1 4 4 4 4 4"}, {1, 4}, 4, 3, 60},
        GroupCase{"TwoSeparatePairs",
                  {"4 4 4 4 1 1 4 4 4 4 4", "4 4 4 4 0 0 1 1 4 4 4"},
                  {1, 5},
                  5,
                  5,
                  150},
        // Both balls of each pair touch the shot, so each pair has a repeat.
        GroupCase{"TwoPairsWithRepeats",
                  {"4 4 4 4 4 1 4 4 4 4 4", "4 4 4 4 1 0 1 4 4 4 4", "0 0 0 0 0 0 1 0 0 0 0"},
                  {1, 5},
                  7,
                  5,
                  150}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// ===========================================================================
// Pacing of big groups
// ===========================================================================

struct BigGroupCase {
  const char* name;
  const char* row;
  int size;
  bool perfectShown;
};

class BigGroupTest : public MatchFixture, public ::testing::WithParamInterface<BigGroupCase> {};

TEST_P(BigGroupTest, ABigGroupPopsInTheFrameOfTheMatch) {
  const BigGroupCase& c = GetParam();
  PlayLevel(AnimalsLevel({c.row}));
  ASSERT_FALSE(Field().perfect->activeSelf());
  // The shot at (1, 9) touches the right end of the blue line, (0, 9). Nine blue balls and the
  // shot make ten, worth 550 points; the longer line makes eleven, worth 660.
  MatchBlueShotAt({1, 9});
  EXPECT_EQ(FieldStats::popped, c.size) << "all of them in the frame of the match check";
  // The seeded draw shows it for this group of eleven.
  EXPECT_EQ(Field().perfect->activeSelf(), c.perfectShown);
  RunSeconds(0.3f);
  EXPECT_EQ(FieldStats::popped, c.size);
  EXPECT_EQ(mainscript::score, 10 * c.size * (c.size + 1) / 2);
}

INSTANTIATE_TEST_SUITE_P(Bursts, BigGroupTest,
                         ::testing::Values(BigGroupCase{"Ten", "4 1 1 1 1 1 1 1 1 1 4", 10, false},
                                           BigGroupCase{"Eleven", "1 1 1 1 1 1 1 1 1 1 4", 11,
                                                        true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(BigGroupTest, AGroupThatOutlastsTheShotsOwnPopStillPopsEveryBallAndScoresThem) {
  // Twenty in the first frame, then one a frame: longer than a popped ball lives.
  std::vector<std::string> rows(12, "1 1 1 1 1 1 1 1 1 1 1");
  rows.emplace_back("0 0 0 0 0 0 0 0 0 0 0");
  PlayLevel(AnimalsLevel(rows));
  platform::Ref<GameObject> shot = MatchBlueShotAt({12, 5});
  // Every ball but the level's animal, and the shot.
  constexpr int kGroup = 12 * 11 - 1 + 1;
  RunSeconds(3);
  EXPECT_EQ(FieldStats::popped, kGroup);
  EXPECT_EQ(mainscript::score, 10 * kGroup * (kGroup + 1) / 2);
  EXPECT_FALSE(shot) << "the shot goes once its list is done";
}

TEST_F(BigGroupTest, ASmallGroupPopsOneBallPerFrame) {
  PlayLevel(AnimalsLevel({"4 4 4 1 1 1 4 4 4 4 4"}));
  MatchBlueShotAt({1, 5});
  EXPECT_EQ(FieldStats::popped, 1);
  engine.Step();
  EXPECT_EQ(FieldStats::popped, 2);
  engine.Step();
  EXPECT_EQ(FieldStats::popped, 3);
}

TEST_F(BigGroupTest, APoppedBallIsGoneAfterItsSwellAndLeavesTheBallLayerAtOnce) {
  PlayLevel(AnimalsLevel({"4 4 4 4 1 1 4 4 4 4 4"}));
  platform::Ref<GameObject> member = BallAt(0, 4);
  MatchBlueShotAt({1, 5});
  RunSeconds(0.12f);
  ASSERT_TRUE(member);
  EXPECT_EQ(member->layer(), ball::kPoppedLayer);
  EXPECT_TRUE(member->GetComponent<ball>()->Destroyed());
  EXPECT_GT(member->transform().localScale().x, 1.1f) << "it swells before it goes";
  RunSeconds(1.2f);
  EXPECT_FALSE(member);
}

// ===========================================================================
// Colours: rainbow balls and the two reach limits
// ===========================================================================

TEST_F(MatchFixture, ARainbowBallTakesTheShotsColourAndJoinsItsGroup) {
  PlayLevel(AnimalsLevel({"2 4 4 4 1 2 4 4 4 4 4"}));
  // The rainbow ball turns blue and so links the shot to the blue ball at (0, 4). The far one is
  // recoloured too, but the ball beside it is not blue, so no chain reaches it.
  BallAt(0, 5)->SetName("ball_Rainbow");
  GameObject* farRainbow = BallAt(0, 0);
  farRainbow->SetName("ball_Rainbow2");
  MatchBlueShotAt({1, 5});
  RunSeconds(0.3f);
  EXPECT_EQ(FieldStats::popped, 3) << "shot, rainbow and the blue behind it";
  EXPECT_EQ(farRainbow->tag(), "blue") << "an unpopped rainbow keeps the last shot's colour";
  EXPECT_FALSE(farRainbow->GetComponent<ball>()->Destroyed());
}

TEST_F(MatchFixture, BallsStillSwellingFromTheLastPopAreNotMatchedAgain) {
  PlayLevel(AnimalsLevel({"4 4 4 4 1 1 4 4 4 4 4"}));
  MatchBlueShotAt({1, 5});
  RunSeconds(0.3f);
  ASSERT_EQ(mainscript::score, 60);

  // The waiting ball, put beside all three popping balls and matched at once.
  GameObject* next = SecondBall();
  Paint(*next, BallColor::blue);
  next->transform().SetPosition(CellPos(1, 4));
  // The ball never lands, so the test itself puts it on the grid layer before calling the match
  // check. From (1, 4) it touches (0, 4), (0, 5) and (1, 5), which are still swelling; its list
  // holds just itself, hence the count of 1.
  next->SetLayer(ball::kGridBallLayer);
  next->GetComponent<ball>()->checkNearestColor();
  RunSeconds(0.3f);
  EXPECT_EQ(Field().countOfPreparedToDestroy, 1);
  EXPECT_EQ(mainscript::score, 60) << "nothing is popped or scored twice";
}

struct ReachCase {
  const char* name;
  // Where the extra blue ball stands, 0.95 away from the shot or from the ball it touches.
  bool besideTheShot;
  int popped;
};

class ReachTest : public MatchFixture, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ReachTest, TheFirstRingReachesLessFarThanTheFloodFill) {
  PlayLevel(AnimalsLevel({"1 4 4 4 4 1 4 4 4 4 4"}));
  const Vec3 shotPos = CellPos(1, 5);
  const Vec3 touched = CellPos(0, 5);
  // The extra ball goes on the far side of one ball, in line with both, so it is close to only
  // that one. At 0.95 from the shot the first ring misses it, the group stays at two and nothing
  // pops. At 0.95 from the touched ball the flood fill finds it and three pop.
  const Vec3 away = GetParam().besideTheShot ? (shotPos - touched).Normalized()
                                             : (touched - shotPos).Normalized();
  const Vec3 from = GetParam().besideTheShot ? shotPos : touched;
  BallAt(0, 0)->transform().SetPosition(from + away * 0.95f);

  MatchBlueShotAt({1, 5});
  RunSeconds(0.3f);
  EXPECT_EQ(FieldStats::popped, GetParam().popped);
}

INSTANTIATE_TEST_SUITE_P(Distances, ReachTest,
                         ::testing::Values(ReachCase{"NotJoinedByTheFirstRing", true, 0},
                                           ReachCase{"JoinedByTheFloodFill", false, 3}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// ===========================================================================
// The hit animation
// ===========================================================================

class HitAnimationTest : public MatchFixture {
 protected:
  // Lands a shot that matches nothing below (0, 5) and follows `watched`
  // within the grid (the field may scroll meanwhile).
  float LargestPushOf(GameObject* watched, int frames) {
    const Vec3 home = watched->transform().localPosition();
    LandShotAt(CellPos(1, 5), BallColor::yellow);
    float largest = 0;
    for (int i = 0; i < frames; ++i) {
      engine.Step();
      // The largest distance is kept because the ball springs back, and a single reading at the
      // end would give zero.
      largest = std::max(largest, Vec3::Distance(watched->transform().localPosition(), home));
    }
    return largest;
  }
};

TEST_F(HitAnimationTest, ANeighbourIsPushedAwayALittleAndSpringsBackExactly) {
  PlayLevel(AnimalsLevel({"5 4 4 4 4 1 4 4 4 4 4"}));
  GameObject* neighbour = BallAt(0, 5);
  const Vec3 home = neighbour->transform().localPosition();
  // A push of a tenth of (0.15 + 1 / distance to the landing point).
  const float d = Vec3::Distance(CellPos(0, 5), CellPos(1, 5));
  // At a distance of 1 the push would be (0.15 + 1) / 10 = 0.115; a nearer landing point pushes
  // harder.
  EXPECT_NEAR(LargestPushOf(neighbour, 40), (0.15f + 1 / d) / 10, 0.02f);
  EXPECT_EQ(neighbour->transform().localPosition(), home);
  EXPECT_FALSE(neighbour->GetComponent<ball>()->animStarted);
}

// On a turning wheel the shot moves a little between its landing and its own
// push; it must not count itself as the ball it landed against.
TEST_F(HitAnimationTest, OnATurningWheelNoBallIsThrownFartherThanANeighboursPush) {
  PlayLevel(kSmallWheel);
  GameObject* shot = CatapultBall();
  Paint(*shot, BallColor::violet);
  ReleaseAt({0, 3});
  ASSERT_TRUE(RunUntilSnapped(shot));
  std::vector<std::pair<platform::Ref<GameObject>, Vec3>> homes;
  for (GameObject* b : GridBalls()) homes.emplace_back(b, b->transform().localPosition());
  float largest = 0;
  for (int i = 0; i < 40; ++i) {
    engine.Step();
    for (const auto& [b, home] : homes) {
      if (b) largest = std::max(largest, Vec3::Distance(b->transform().localPosition(), home));
    }
  }
  // A neighbour half a unit from the landing point is pushed (0.15 + 1 / 0.5) / 10.
  EXPECT_LE(largest, 0.22f);
}

TEST_F(HitAnimationTest, AChickenIsNeverMoved) {
  PlayLevel(AnimalsLevel({"5 4 4 4 4 7 4 4 4 4 4"}));
  GameObject* chicken = BallAt(0, 5);
  ASSERT_EQ(chicken->tag(), "chicken");
  EXPECT_EQ(LargestPushOf(chicken, 40), 0.0f);
}

TEST_F(HitAnimationTest, ABallThatStartsFallingStopsAnimatingAtOnce) {
  PlayLevel(AnimalsLevel({"5 4 4 4 4 1 4 4 4 4 4"}));
  GameObject* neighbour = BallAt(0, 5);
  LandShotAt(CellPos(1, 5), BallColor::yellow);
  ASSERT_TRUE(RunUntil([neighbour] { return neighbour->GetComponent<ball>()->animStarted; }, 10));
  engine.Step();
  // Called in the middle of the push, while the animation still has the way back to the cell ahead
  // of it. If it went on, it would work against the fall.
  neighbour->GetComponent<ball>()->StartFall();
  const float startY = neighbour->transform().position().y;
  float highest = startY;
  for (int i = 0; i < 20; ++i) {
    engine.Step();
    highest = std::max(highest, neighbour->transform().position().y);
  }
  EXPECT_LT(neighbour->transform().position().y, startY - 0.2f) << "it falls";
  EXPECT_LE(highest, startY + 0.01f) << "it is never pulled back to its cell";
}

}  // namespace
