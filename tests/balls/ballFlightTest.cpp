/*
 * Drives a shot through a loaded level on a headless backend and checks its launch, its flight,
 * the borders, the fire ball and the choice of its grid cell. Scene tests load a level with
 * PlayLevel, take the waiting ball from CatapultBall, release a touch with ReleaseAt, step the
 * engine and then read the ball, the field and the counters in FieldStats and LevelData. That
 * order matters: the ball must be fetched before the release, while it still sits in the catapult.
 * The flight flag setTarget marks a shot as under way, and a removed ball is watched through
 * platform::Ref, which turns false. The last tests need no level and call the ball's small helpers
 * directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "balls/ShotSceneFixture.h"
#include "balls/ball.h"
#include "levels/LevelData.h"
#include "platform/Animation.h"
#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SpriteRenderer.h"
#include "platform/headless/HeadlessBackend.h"
#include "play/GamePlay.h"
#include "play/mainscript.h"
#include "vocabulary/FieldStats.h"

using platform::GameObject;
using platform::Vec2;

namespace {

// Two rows of blue and green at the top; nothing in the way below them. The
// one yellow ball, far left, keeps yellow in play for a shot that must not match.
constexpr std::string_view kTwoRows =
    "MODE 0\n"
    "SIZE 11/2\n"
    "LIMIT 0/10\n"
    "COLOR LIMIT 3\n"
    "STARS 100/200/300\n"
    "5 2 1 2 1 2 1 2 1 2 1\n"
    "2 1 2 1 2 1 2 1 2 1 2\n";

// One column of eleven balls, alternating between the two cells that a
// straight shot up the middle touches. An animals level (its animal hangs from
// a stone at the edge): the empty top cells of a clear-the-top level would win
// it at once.
constexpr std::string_view kColumn =
    "MODE 2\n"
    "SIZE 11/11\n"
    "LIMIT 0/10\n"
    "COLOR LIMIT 2\n"
    "STARS 100/200/300\n"
    "0 0 0 0 0 1 0 0 0 0 E\n"
    "0 0 0 0 0 2 0 0 0 0 A\n"
    "0 0 0 0 0 1 0 0 0 0 0\n"
    "0 0 0 0 0 2 0 0 0 0 0\n"
    "0 0 0 0 0 1 0 0 0 0 0\n"
    "0 0 0 0 0 2 0 0 0 0 0\n"
    "0 0 0 0 0 1 0 0 0 0 0\n"
    "0 0 0 0 0 2 0 0 0 0 0\n"
    "0 0 0 0 0 1 0 0 0 0 0\n"
    "0 0 0 0 0 2 0 0 0 0 0\n"
    "0 0 0 0 0 1 0 0 0 0 0\n";
// Must equal the number of grid rows in kColumn, as the fire ball test walks the column from row
// kColumnRows - 1 up to row 0.
constexpr int kColumnRows = 11;

// ===========================================================================
// Launch
// ===========================================================================

class LaunchTest : public ShotSceneFixture {};

TEST_F(LaunchTest, AReleaseAboveTheCatapultShootsTowardsTheTouchWithinTheSpeedBand) {
  PlayLevel(kTwoRows);
  GameObject* shot = CatapultBall();
  // Copied before the release, because the aim is measured from where the shot started and not
  // from where it is three frames later.
  const Vec3 from = shot->transform().position();
  const Vec2 touch{2, 1};
  // The sound is compared with this earlier count, so swishes played while the level was set up do
  // not matter.
  const int swishesBefore = backend.sounds().CountOf("swish0");
  ReleaseAt(touch);
  engine.RunFrames(3);

  const ball& flying = *shot->GetComponent<ball>();
  EXPECT_TRUE(flying.setTarget);
  EXPECT_EQ(FieldStats::shots, 1);
  EXPECT_EQ(Field().newBall2, shot);
  EXPECT_TRUE(Find("Rabbit")->GetComponent<platform::Animation>()->IsPlaying("rabbit_move"));
  EXPECT_EQ(backend.sounds().CountOf("swish0"), swishesBefore + 1);

  const Vec2 v = VelocityOf(*shot);
  EXPECT_GE(v.Length(), ball::kMinSpeed - 1e-3f);
  EXPECT_LE(v.Length(), ball::kMaxSpeed + 1e-3f);
  // Both vectors are brought to length 1, so their dot product is 1 only when they point the same
  // way. The check is thus independent of the speed, which the band above covers.
  const Vec2 aim = (Vec3(touch) - from).xy().Normalized();
  EXPECT_NEAR(Vec2::Dot(v.Normalized(), aim), 1.0f, 1e-3f) << "the shot heads for the touch";
}

TEST_F(LaunchTest, NoBallFliesThatNoMovePaysFor) {
  PlayLevel(kTwoRows);
  // Leaves one move in place of the level's ten, so the first release spends the last one and the
  // ball that follows has no move behind it.
  LevelData::SetLimitAmount(1);
  ReleaseAt({0.5f, 2});
  ASSERT_TRUE(RunUntil([] { return LevelData::LimitAmount() == 0; }));
  // The last move is resolved; its clean-up still runs, the next ball is ready.
  ASSERT_TRUE(WaitForReadyBall());
  ASSERT_NE(Field().newBall, nullptr);
  GameObject* unpaid = CatapultBall();

  ReleaseAt({-0.5f, 2});
  engine.RunFrames(3);

  // The second release must leave no trace: the ball is not launched and the shot count stays at
  // the one paid shot. The game then still has to reach GameOver by itself.
  EXPECT_FALSE(unpaid->GetComponent<ball>()->launched);
  EXPECT_EQ(FieldStats::shots, 1);
  EXPECT_TRUE(RunUntil([] { return State() == GameState::GameOver; }));
}

// Runs once with debug logging off and once with it on. Both the log level and the sink are set
// through free functions outside the fixture, so they are put back after each run.
class FlightLogTest : public ShotSceneFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void TearDown() override {
    platform::SetDebugLog(false);
    // The sink set by the test holds a reference to a vector local to the test body, which is gone
    // by now. It has to be replaced before the base class tears the scene down, or a line logged
    // there would be written into a dead vector.
    platform::SetLogSink({});
    ShotSceneFixture::TearDown();
  }
};

TEST_P(FlightLogTest, TheFlightWritesItsSpeedOnlyAtTheDebugLevel) {
  std::vector<std::string> lines;
  platform::SetLogSink([&lines](std::string_view line) { lines.emplace_back(line); });
  platform::SetDebugLog(GetParam());
  PlayLevel(kTwoRows);
  ReleaseAt({0.5f, 2});
  engine.RunFrames(10);

  const auto speedLines = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.starts_with("ball velocity (");
  });
  if (GetParam()) {
    // Ten frames were run, but five lines are enough, which leaves room for frames around the
    // launch in which no speed is written.
    EXPECT_GE(speedLines, 5) << "one a frame while the shot flies";
  } else {
    EXPECT_EQ(speedLines, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(DebugLevel, FlightLogTest, ::testing::Bool(),
                         [](const auto& testInfo) { return testInfo.param ? "On" : "Off"; });

struct ReleaseHeightCase {
  const char* name;
  float y;
  bool shoots;
};

class ReleaseHeightTest : public ShotSceneFixture,
                          public ::testing::WithParamInterface<ReleaseHeightCase> {};

TEST_P(ReleaseHeightTest, OnlyAReleaseAboveTheLineShoots) {
  PlayLevel(kTwoRows);
  GameObject* shot = CatapultBall();
  ReleaseAt({1, GetParam().y});
  // Read straight after the release, with no extra frames run by the test, since taking a target
  // and counting the shot belong to the release itself.
  EXPECT_EQ(shot->GetComponent<ball>()->setTarget, GetParam().shoots);
  EXPECT_EQ(FieldStats::shots, GetParam().shoots ? 1 : 0);
}

// The line itself does not shoot: a release at -1.5 is refused, while -1.49 is accepted. The third
// height lies well below the line, near the catapult.
INSTANTIATE_TEST_SUITE_P(Heights, ReleaseHeightTest,
                         ::testing::Values(ReleaseHeightCase{"AtTheLine", -1.5f, false},
                                           ReleaseHeightCase{"JustAboveTheLine", -1.49f, true},
                                           ReleaseHeightCase{"NearTheCatapult", -4.0f, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Declared ahead because the case struct names the fixture in its function type, while the fixture
// in turn needs the complete case struct as its parameter.
class IgnoredReleaseTest;

struct IgnoredReleaseCase {
  const char* name;
  // Runs after the level is loaded and before the release, and puts the scene into the one state
  // that must make the release be ignored.
  std::function<void(IgnoredReleaseTest&)> arrange;
};

class IgnoredReleaseTest : public ShotSceneFixture,
                           public ::testing::WithParamInterface<IgnoredReleaseCase> {
 public:
  // A public way to CanvasChild for the lambdas in the case list, which are not members of the
  // fixture.
  GameObject* Canvas(std::string_view child) { return CanvasChild(child); }
};

TEST_P(IgnoredReleaseTest, TheReadyBallStaysInTheCatapult) {
  PlayLevel(kTwoRows);
  GameObject* shot = CatapultBall();
  GetParam().arrange(*this);
  ReleaseAt({0.5f, 2});
  engine.RunFrames(5);
  const ball& ready = *shot->GetComponent<ball>();
  EXPECT_FALSE(ready.setTarget);
  EXPECT_FALSE(ready.launched);
  EXPECT_EQ(FieldStats::shots, 0);
  // The same object must still be waiting: a refused release neither uses the ball up nor swaps it
  // for another.
  EXPECT_EQ(CatapultBall(), shot);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, IgnoredReleaseTest,
    ::testing::Values(
        IgnoredReleaseCase{"OverAPanel",
                           [](IgnoredReleaseTest& f) { f.Canvas("PreTutorial")->SetActive(true); }},
        IgnoredReleaseCase{"WhileControlIsStopped",
                           [](IgnoredReleaseTest&) { mainscript::StopControl = true; }},
        IgnoredReleaseCase{"InGameOver",
                           [](IgnoredReleaseTest&) { mainscript::Instance->gameOver = true; }},
        IgnoredReleaseCase{
            "WhilePaused",
            [](IgnoredReleaseTest&) { GamePlay::Instance->SetGameStatus(GameState::Pause); }},
        IgnoredReleaseCase{"WhileAnotherShotFlies",
                           [](IgnoredReleaseTest&) {
                             // A bare object without a ball component is enough here, as the
                             // occupied newBall2 slot is what stands for a shot in flight.
                             mainscript::Instance->newBall2 =
                                 platform::GameObject::Create("inFlight");
                           }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// ===========================================================================
// Flight
// ===========================================================================

struct RegulationCase {
  const char* name;
  Vec2 before;
  Vec2 after;
};

class FlightRegulationTest : public ShotSceneFixture,
                             public ::testing::WithParamInterface<RegulationCase> {};

TEST_P(FlightRegulationTest, SpeedIsHeldInTheBandAndAFlatPathIsTippedUp) {
  PlayLevel(kTwoRows);
  GameObject* shot = CatapultBall();
  ReleaseAt({0, 2});
  // Past the launch push, which acts in the first physics step.
  engine.RunFrames(3);
  // Replaces the launch velocity, so the result depends on the case alone and not on the aim. Set
  // any earlier, the launch push would be added on top.
  shot->GetComponent<platform::Rigidbody2D>()->SetVelocity(GetParam().before);
  // One step only: the expected values are those of a single correction, and a flat path could be
  // tipped up again in a further step.
  engine.Step();
  const Vec2 v = VelocityOf(*shot);
  EXPECT_NEAR(v.x, GetParam().after.x, 1e-3f);
  EXPECT_NEAR(v.y, GetParam().after.y, 1e-3f);
}

// Speed is corrected first, then a flat path. (12, 24) has length 26.83 and is scaled by 20 /
// 26.83 to (8.944, 17.889); (3, 4) has length 5 and is tripled. A flat path has its vertical part
// multiplied by 1.7 with the sign kept: 0.5 becomes 0.85. (25, -1) is first scaled to (19.984,
// -0.799), then its y becomes -1.359, so the push may end slightly above 20. A zero velocity has
// no direction to scale and stays zero.
INSTANTIATE_TEST_SUITE_P(
    Velocities, FlightRegulationTest,
    ::testing::Values(RegulationCase{"TooFastIsSlowedTo20", {12, 24}, {8.944f, 17.889f}},
                      RegulationCase{"TooSlowIsSpedUpTo15", {3, 4}, {9, 12}},
                      RegulationCase{"FlatPathGetsAVerticalPush", {16, 0.5f}, {16, 0.85f}},
                      RegulationCase{"FastAndFlatIsSlowedThenPushed", {25, -1}, {19.984f, -1.359f}},
                      RegulationCase{"AtRestStaysAtRest", {0, 0}, {0, 0}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(FlightRegulationTest, ShotAimedAtTheSideWallComesBackAndStillSettlesInTheGrid) {
  PlayLevel(kTwoRows);
  GameObject* shot = CatapultBall();
  // The field's single yellow ball is far to the left, so the shot finds no group to pop with and
  // has to stay in the grid.
  Paint(*shot, BallColor::yellow);
  ReleaseAt({3.9f, -1.0f});
  bool cameBack = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        // Noted before the end condition is tested, so the last frame of the flight counts too.
        // The shot starts towards the right, hence a negative x can only come after a bounce.
        if (VelocityOf(*shot).x < 0) cameBack = true;
        return !shot->GetComponent<ball>()->setTarget;
      },
      300));
  EXPECT_TRUE(cameBack) << "the wall reflects the shot";
  EXPECT_TRUE(RunUntilSnapped(shot));
}

TEST_F(FlightRegulationTest, ShotSnapsIntoAFreeCellAndBecomesAGridBall) {
  PlayLevel(kTwoRows);
  GameObject* shot = CatapultBall();
  Paint(*shot, BallColor::yellow);
  const int movesBefore = LevelData::LimitAmount();
  ReleaseAt({-0.2f, 2});
  ASSERT_TRUE(RunUntilSnapped(shot));
  // Snapping and counting the move do not have to fall in the same frame, so the field controller
  // gets two more before the limit is read.
  engine.RunFrames(2);

  const ball& snapped = *shot->GetComponent<ball>();
  ASSERT_TRUE(snapped.mesh);
  GameObject& cell = *snapped.mesh;
  // Ball and cell must point at each other: mesh leads from the ball to its cell, and Busy leads
  // back from the cell to the ball.
  EXPECT_EQ(cell.GetComponent<Grid>()->Busy(), shot);
  EXPECT_LT(Vec3::Distance(shot->transform().position(), cell.transform().position()), 0.05f)
      << "the shot sits on its cell (the hit animation may still nudge it)";
  EXPECT_EQ(shot->transform().parent(), &Find("-Ball")->transform());
  // A grid ball has no rigid body any more, so velocity helpers must not be used on the shot from
  // here on.
  EXPECT_EQ(shot->GetComponent<platform::Rigidbody2D>(), nullptr);
  EXPECT_FALSE(snapped.setTarget);
  EXPECT_EQ(LevelData::LimitAmount(), movesBefore - 1) << "the field controller counted the move";
}

// ===========================================================================
// Borders
// ===========================================================================

class BorderTest : public ShotSceneFixture {};

TEST_F(BorderTest, ARoundedShotPassesTheTopBorderAndBouncesDownOnlyOnce) {
  PlayLevel(kSmallWheel);
  GameObject* shot = CatapultBall();
  ReleaseAt({-3, 2});
  const ball& flying = *shot->GetComponent<ball>();
  const Vec3 nearTop{-3, flying.topBorder + 0.05f, 0};
  // Puts the shot just above the top border with the same upward velocity each time. As both
  // arrivals are identical, a different outcome can only come from what the ball remembers of the
  // first one, such as touchedTop.
  auto arriveAtTop = [&] {
    shot->transform().SetPosition(nearTop);
    shot->GetComponent<platform::Rigidbody2D>()->SetVelocity({15, 2});
    engine.Step();
  };

  arriveAtTop();
  EXPECT_TRUE(flying.setTarget) << "the top border does not stop a shot on a wheel";
  EXPECT_TRUE(flying.touchedTop);
  EXPECT_LT(VelocityOf(*shot).y, 0);

  arriveAtTop();
  EXPECT_TRUE(flying.setTarget);
  EXPECT_GT(VelocityOf(*shot).y, 0) << "the second arrival at the top is not bounced";
}

TEST_F(BorderTest, AShotBackBelowTheBottomPopsWithoutTakingACellOrAMove) {
  PlayLevel(kTwoRows);
  GameObject* shot = CatapultBall();
  const int movesBefore = LevelData::LimitAmount();
  ReleaseAt({0.5f, -1.0f});
  // A release at -1.0 is above the shooting line at -1.5 and so still shoots, yet its target lies
  // below zero, which is the situation this test needs.
  ASSERT_LT(shot->GetComponent<ball>()->target.y, 0);
  shot->transform().SetPosition({0.5f, shot->GetComponent<ball>()->bottomBorder - 0.1f, 0});
  engine.Step();

  EXPECT_FALSE(shot->GetComponent<ball>()->setTarget);
  EXPECT_EQ(FieldStats::popped, 1);
  // A Ref can be asked whether its object still exists. The raw pointer must not be used after the
  // wait, because the ball is removed during it.
  platform::Ref<GameObject> watched = shot;
  RunSeconds(1.5f);
  EXPECT_FALSE(watched) << "the popped shot is removed";
  EXPECT_EQ(LevelData::LimitAmount(), movesBefore);
  EXPECT_TRUE(WaitForReadyBall()) << "the next ball can still be shot";
  ReleaseAt({0, 2});
  // The lost shot still counts as a shot although it cost no move, so this release brings the
  // count to two.
  EXPECT_EQ(FieldStats::shots, 2);
}

struct EscapeCase {
  const char* name;
  // Where the shot is put, in units of the world's limits, and how it flies on.
  Vec2 atWorldLimit;
  // Points outwards in each case, so the shot would not come back by itself.
  Vec2 velocity;
};

class ShotOutOfTheWorldTest : public ShotSceneFixture,
                              public ::testing::WithParamInterface<EscapeCase> {};

// A field grown deeper than its walls, or a wall a shot got through: a shot out
// there would fly on for ever and the level would wait on it.
TEST_P(ShotOutOfTheWorldTest, IsLostLikeAShotBelowTheBottom) {
  PlayLevel(kTwoRows);
  platform::Ref<GameObject> shot = CatapultBall();
  const int movesBefore = LevelData::LimitAmount();
  ReleaseAt({0, 2});
  const ball& flying = *shot->GetComponent<ball>();
  ASSERT_TRUE(flying.setTarget);
  const Vec2 at = GetParam().atWorldLimit;
  // The factors scale the ball's own limits, so the cases hold whatever the size of the world:
  // 1.01 is one percent outside, while 0.9 and 0.2 are inside.
  shot->transform().SetPosition({at.x * flying.worldSide, at.y * flying.worldTop, 0});
  shot->GetComponent<platform::Rigidbody2D>()->SetVelocity(GetParam().velocity);
  engine.Step();

  // Read before the wait below, since the reference is of no use once the ball has been removed.
  EXPECT_FALSE(flying.setTarget) << "still flying";
  EXPECT_EQ(FieldStats::popped, 1);
  EXPECT_TRUE(WaitForReadyBall()) << "the next ball can be shot";
  EXPECT_FALSE(shot) << "the popped shot is removed";
  EXPECT_EQ(LevelData::LimitAmount(), movesBefore);
}

// Each case crosses a single limit, top, right or left, so a failure tells which of the checks is
// missing.
INSTANTIATE_TEST_SUITE_P(
    Ways, ShotOutOfTheWorldTest,
    ::testing::Values(EscapeCase{"OverTheWalls", {0.9f, 1.01f}, {15, 5}},
                      EscapeCase{"ThroughTheRightWall", {1.01f, 0.2f}, {15, 5}},
                      EscapeCase{"ThroughTheLeftWall", {-1.01f, 0.2f}, {-15, 5}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(BorderTest, ARoundedShotThatMissesTheWheelOnItsWayDownIsLostAndPlayGoesOn) {
  PlayLevel(kSmallWheel);
  platform::Ref<GameObject> shot = CatapultBall();
  // Up the left side, down off the top, past the wheel and out at the bottom.
  ReleaseAt({-3.5f, 3});
  // The Ref is tested first, because the shot may already be removed when the condition runs and
  // GetComponent must not be called on it then.
  ASSERT_TRUE(RunUntil([&shot] { return !shot || !shot->GetComponent<ball>()->setTarget; }, 300))
      << "the shot never stops flying";
  EXPECT_EQ(FieldStats::popped, 1);
  EXPECT_TRUE(WaitForReadyBall()) << "the next ball can be shot";
  EXPECT_FALSE(shot);
}

// ===========================================================================
// Fire ball
// ===========================================================================

struct FireCase {
  const char* name;
  // Given to the lowest ball of the column before the shot.
  const char* lowestTag;
  // False for a ball the fire passes through: it is neither burnt nor counted towards the ball
  // that stops the shot.
  bool lowestBurns;
};

class FireBallTest : public ShotSceneFixture, public ::testing::WithParamInterface<FireCase> {
 protected:
  GameObject* ShootFireBallUpTheMiddle() {
    GameObject* shot = CatapultBall();
    // Set while the ball still waits in the catapult, so the whole flight, launch included, is
    // that of a fire ball.
    shot->GetComponent<ball>()->fireBall = true;
    ReleaseAt({0, 3});
    return shot;
  }
};

TEST_P(FireBallTest, BurnsNineOrdinaryBallsAndStopsAtTheTenth) {
  PlayLevel(kColumn);
  std::vector<platform::Ref<GameObject>> column;
  // Filled from the bottom row upwards, in the order the shot meets the balls: index 0 is row 10
  // and index 10 is row 0.
  for (int row = kColumnRows - 1; row >= 0; --row) column.emplace_back(BallAt(row, 5));
  ASSERT_TRUE(column.front());
  column.front()->SetTag(GetParam().lowestTag);

  GameObject* shot = ShootFireBallUpTheMiddle();
  ASSERT_TRUE(RunUntil([shot] { return !shot->GetComponent<ball>()->setTarget; }, 300));
  EXPECT_FALSE(shot->GetComponent<platform::CircleCollider2D>()->enabled())
      << "a fire ball has no solid body";

  // A burnt ball may still linger with its Destroyed flag set or may already be removed, so both
  // count as burnt.
  auto burnt = [](const platform::Ref<GameObject>& b) {
    return !b || b->GetComponent<ball>()->Destroyed();
  };
  EXPECT_EQ(burnt(column.front()), GetParam().lowestBurns);
  int burntCount = 0;
  // The count is nine in every case. With an ordinary lowest ball, indices 0 to 8 burn and index 9
  // stops the shot; when the lowest is passed, indices 1 to 9 burn and index 10 stops it.
  for (const auto& b : column) burntCount += burnt(b) ? 1 : 0;
  EXPECT_EQ(burntCount, 9);
  // The ball that stopped it is the tenth ordinary one from the bottom.
  const size_t stopper = GetParam().lowestBurns ? 9 : 10;
  EXPECT_FALSE(burnt(column[stopper]));
}

INSTANTIATE_TEST_SUITE_P(Columns, FireBallTest,
                         ::testing::Values(FireCase{"AllOrdinary", "blue", true},
                                           FireCase{"PassesAChicken", "chicken", false},
                                           FireCase{"PassesAnAnimal", "animal_bear", false},
                                           FireCase{"PassesAnEmptyBall", "empty_ball", false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(FireBallTest, AFireBallLeavingThroughTheTopPopsItselfAndStillEndsTheShot) {
  PlayLevel(kSmallWheel);
  const int movesBefore = LevelData::LimitAmount();
  GameObject* shot = CatapultBall();
  shot->GetComponent<ball>()->fireBall = true;
  ReleaseAt({-3.2f, 3});
  ASSERT_TRUE(RunUntil([shot] { return shot->GetComponent<ball>()->Destroyed(); }, 300));
  // The ball pops on reaching this height, not on touching something, as the shot goes up beside
  // the wheel.
  EXPECT_GE(shot->transform().position().y, ball::kFireBallHighY);
  EXPECT_FALSE(shot->GetComponent<ball>()->setTarget);
  engine.RunFrames(2);
  // Unlike an ordinary shot lost out of the world, which costs no move, a fire ball that leaves
  // through the top uses one up.
  EXPECT_EQ(LevelData::LimitAmount(), movesBefore - 1) << "the shot was handed over as settled";
}

// ===========================================================================
// Contacts and the cell search
// ===========================================================================

class CellSearchTest : public ShotSceneFixture {};

TEST_F(CellSearchTest, OfTwoFreeCellsTouchedAtOnceTheHigherOneIsTaken) {
  PlayLevel(kTwoRows);
  // On the line between an empty row's cell and the row below it.
  const Vec3 upper = CellPos(6, 5);
  // Half the height between the two rows, so neither row is nearer vertically and the choice has
  // to come from the rule that the higher cell wins.
  const Vec3 between{upper.x, upper.y - (upper.y - CellPos(7, 5).y) / 2, 0};
  GameObject* shot = LandShotAt(between, BallColor::yellow);
  ASSERT_TRUE(RunUntilSnapped(shot));
  EXPECT_EQ(BallAt(6, 5), shot);
}

TEST_F(CellSearchTest, WhenTheOwnCellIsTakenAFreeCellWithinTheWiderRingIsTakenAtOnce) {
  PlayLevel(kTwoRows);
  // Just under the centre of a taken cell of the bottom row: only the
  // cells of the row below lie within the wider ring.
  const Vec3 taken = CellPos(1, 5);
  GameObject* shot = LandShotAt(taken - Vec3{0, 0.15f, 0}, BallColor::yellow);
  // The first pass finds it and the next fixed step snaps it.
  engine.RunFrames(3);
  // Asserted after three frames rather than waited for, so a search that needs several passes to
  // widen its reach would fail here.
  ASSERT_EQ(shot->layer(), ball::kGridBallLayer);
  EXPECT_TRUE(BallAt(2, 5) == shot || BallAt(2, 6) == shot);
  EXPECT_EQ(BallAt(1, 5)->GetComponent<ball>()->mesh, Cell(1, 5))
      << "the taken cell keeps its ball";
}

// A stone hangs under the top row; the first shot takes the cell under it.
constexpr std::string_view kHangingStone =
    "MODE 2\n"
    "SIZE 11/3\n"
    "LIMIT 0/5\n"
    "COLOR LIMIT 3\n"
    "STARS 10/20/30\n"
    "1 2 3 1 2 3 1 2 3 1 2\n"
    "A 0 0 0 0 E 0 0 0 0 0\n"
    "0 0 0 0 0 0 0 0 0 0 0\n";

// The second shot touches the grid where a cell beside the ball it touched
// and one beside nothing are equally high: it takes the first and stays.
TEST_F(CellSearchTest, OfEquallyHighFreeCellsTheOneBesideTheTouchedBallIsTaken) {
  PlayLevel(kHangingStone);
  std::vector<platform::Ref<GameObject>> shots;
  for (const float x : {0.2f, 0.9f}) {
    // Held as a Ref because a shot that landed beside nothing would fall and could be gone by the
    // time the list is checked.
    platform::Ref<GameObject> shot = CatapultBall();
    // A colour the field does not hold: nothing pops.
    Paint(*shot, BallColor::violet);
    ReleaseAt({x, 3});
    ASSERT_TRUE(RunUntilSettled(shot.get())) << "the shot at x = " << x;
    shots.push_back(shot);
    ASSERT_TRUE(WaitForReadyBall());
  }
  // Gives a loose ball time to drop, since a shot that has only just settled would look the same
  // whether or not something holds it.
  RunSeconds(1.5f);
  EXPECT_EQ(FieldStats::fallen, 0) << "a shot beside nothing falls at once";
  for (const platform::Ref<GameObject>& shot : shots) {
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->layer(), ball::kGridBallLayer);
    EXPECT_FALSE(shot->GetComponent<ball>()->falling);
  }
}

TEST_F(CellSearchTest, AShotRightAfterAPopTakesThePoppedBallsCell) {
  PlayLevel(kTwoRows);
  GameObject* popped = BallAt(1, 5);
  popped->GetComponent<ball>()->DestroySingle(popped, 0);
  engine.Step();
  // The popped ball still exists at this point, so the cell has to count as free although the old
  // ball's object is not yet gone.
  ASSERT_TRUE(popped->GetComponent<ball>()->Destroyed()) << "it lingers for its effect";
  GameObject* shot = LandShotAt(CellPos(1, 5), BallColor::violet);
  ASSERT_TRUE(RunUntilSnapped(shot));
  EXPECT_EQ(BallAt(1, 5), shot) << "it snapped to a farther cell beside nothing";
}

TEST_F(CellSearchTest, AShotSwallowedByABlackHoleTakesNoCell) {
  PlayLevel(kTwoRows);
  // The whole lower row is turned into black holes, so the shot meets one whichever ball it
  // touches first.
  for (int col = 0; col < 11; ++col) BallAt(1, col)->SetTag("black_hole");
  platform::Ref<GameObject> shot = CatapultBall();
  ReleaseAt({0, 2});
  ASSERT_TRUE(RunUntil([shot] { return !shot || !shot->GetComponent<ball>()->setTarget; }, 300));
  // The swallowed shot must still exist here, as its Destroyed flag is read next.
  ASSERT_TRUE(shot);
  EXPECT_TRUE(shot->GetComponent<ball>()->Destroyed());
  EXPECT_EQ(backend.sounds().CountOf("black_hole"), 1);
  // Ten more frames give a late snap the chance to show up. Row 2 is then searched because it is
  // the first free row under the holes.
  engine.RunFrames(10);
  for (int col = 0; col < 11; ++col) {
    EXPECT_NE(BallAt(2, col), shot.get()) << "a swallowed shot is gone, not in a cell";
  }
  EXPECT_FALSE(shot && shot->layer() == ball::kGridBallLayer);
}

// ===========================================================================
// Border-cross check
// ===========================================================================

TEST_F(CellSearchTest, AGridBallOnACrossBorderBandPopsAndOneElsewhereStays) {
  PlayLevel(kTwoRows);
  GameObject* onBand = BallAt(0, 2);
  GameObject* inPlace = BallAt(0, 4);
  const Vec3 band = Find("CrossBorderHigh")->transform().position();
  // One unit to the side of the band's centre, at its height, so the check has to cover the band's
  // width and not just its middle.
  onBand->transform().SetPosition({band.x + 1, band.y, 0});
  onBand->GetComponent<ball>()->CheckBallCrossedBorder();
  inPlace->GetComponent<ball>()->CheckBallCrossedBorder();
  EXPECT_TRUE(onBand->GetComponent<ball>()->Destroyed());
  EXPECT_FALSE(inPlace->GetComponent<ball>()->Destroyed());
}

// ===========================================================================
// Small rules: properties and list helpers
// ===========================================================================

class BallRulesTest : public ::testing::Test {
 protected:
  platform::HeadlessBackend backend;
  // Declared after the backend it is built on: members are constructed in this order and destroyed
  // in reverse, so the backend outlives the engine.
  platform::Engine engine{backend};
};

TEST_F(BallRulesTest, HitBugCountStopsAtTwo) {
  ball& b = *GameObject::Create("ball")->AddComponent<ball>();
  b.SetHitBug1(1);
  b.SetHitBug1(2);
  EXPECT_EQ(b.HitBug1(), 2);
  // Once the count is 2, higher values leave it there, whether the next one up or a jump to 7.
  b.SetHitBug1(3);
  EXPECT_EQ(b.HitBug1(), 2);
  b.SetHitBug1(7);
  EXPECT_EQ(b.HitBug1(), 2);
}

TEST_F(BallRulesTest, DestroyedSwitchesTheBoxAndTheLookOffButFalseOnlyStoresTheFlag) {
  GameObject* object = GameObject::Create("ball");
  auto* box = object->AddComponent<platform::BoxCollider2D>();
  auto* look = object->AddComponent<platform::SpriteRenderer>();
  ball& b = *object->AddComponent<ball>();
  b.SetDestroyed(true);
  EXPECT_TRUE(b.Destroyed());
  EXPECT_FALSE(box->enabled());
  EXPECT_FALSE(look->enabled);
  // Switched on by hand, so that a SetDestroyed(false) which still touched the box and switched it
  // off would be noticed.
  box->SetEnabled(true);
  b.SetDestroyed(false);
  EXPECT_FALSE(b.Destroyed());
  EXPECT_TRUE(box->enabled());
}

TEST_F(BallRulesTest, ListHelpersGoByIdentityAndKeepOrder) {
  GameObject* a = GameObject::Create("ball");
  // Has the same name as the first object, so a comparison by name would wrongly find it in the
  // list.
  GameObject* twin = GameObject::Create("ball");
  GameObject* c = GameObject::Create("ball");
  ball::ObjectList seen{a};
  EXPECT_TRUE(ball::findInArray(seen, a));
  EXPECT_FALSE(ball::findInArray(seen, twin)) << "a namesake is another ball";
  EXPECT_FALSE(ball::findInArray(seen, nullptr));

  ball::ObjectList into{c};
  // Starting from {c}, a is appended, c is skipped as already present, twin is appended and the
  // second a is skipped, which gives {c, a, twin}. The list is changed in place and returned by
  // reference.
  ball::ObjectList& result = ball::addFrom({a, c, twin, a}, into);
  EXPECT_EQ(&result, &into);
  ASSERT_EQ(into.size(), 3u);
  EXPECT_EQ(into[0], c);
  EXPECT_EQ(into[1], a);
  EXPECT_EQ(into[2], twin);
}

}  // namespace
