/*
 * Checks what keeps a grid ball hanging, how neighbour lists are filled and what happens to a ball
 * once it falls. The support tests load a small level into the real game scene, remove or move
 * balls, then run the same steps as the clean-up after a shot and look at the falling flag. One
 * test lands a real shot instead, so that the game's own clean-up does the work. The neighbour
 * list test needs no scene and places bare colliders on an empty engine. FieldStats supplies the
 * popped and fallen counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "balls/ShotSceneFixture.h"
#include "balls/ball.h"
#include "levels/LevelData.h"
#include "levels/creatorBall.h"
#include "platform/CircleCollider2D.h"
#include "platform/Engine.h"
#include "platform/Ref.h"
#include "platform/Rigidbody2D.h"
#include "platform/headless/HeadlessBackend.h"
#include "play/mainscript.h"
#include "vocabulary/FieldStats.h"

using platform::GameObject;
using platform::Vec3;

namespace {

// Animals levels hang from the top like clear-the-top ones, but empty top
// cells do not count as reached targets and win the level at once.
constexpr int kAnimals = 2;

// Animals rows go through AnimalsLevel, which adds an animal in the second row and, where there is
// room, a stone above it. Tests must allow for these extra objects. Other modes use the rows
// exactly as given.
std::string Level(int mode, const std::vector<std::string>& rows) {
  if (mode == kAnimals) return AnimalsLevel(rows);
  std::string text = "MODE " + std::to_string(mode) + "\nSIZE 11/" + std::to_string(rows.size()) +
                     "\nLIMIT 0/20\nCOLOR LIMIT 3\nSTARS 100/200/300\n";
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

class SupportFixture : public ShotSceneFixture {
 protected:
  // Returns a copy because a ball that starts to fall leaves this parent, which would change the
  // child list during a loop. The Refs also let callers skip balls destroyed in the meantime.
  static std::vector<platform::Ref<GameObject>> GridBalls() {
    const auto& children = Field().Balls->transform().children();
    return {children.begin(), children.end()};
  }

  // What the post-shot clean-up does with the support search: refresh every
  // neighbour list, then search from each ball with a free side and drop
  // whatever hangs from nothing.
  static void DropUnsupported() {
    mainscript& field = Field();
    // Every list is refreshed before the first search, since a search walks from list to list and
    // a stale one could lead it through a popped ball.
    for (const auto& b : GridBalls()) {
      if (b) b->GetComponent<ball>()->connectNearBalls();
    }
    // Entries left from an earlier run would make the loop below skip balls that have to be
    // searched again.
    field.controlArray.clear();
    for (const auto& b : GridBalls()) {
      // Balls that fell or popped earlier in this loop have left the grid layer, and those in
      // controlArray need no search of their own.
      if (!b || b->layer() != ball::kGridBallLayer ||
          ball::findInArray(field.controlArray, b.get()))
        continue;
      ball& start = *b->GetComponent<ball>();
      // A list includes the ball itself, so a ball enclosed by six neighbours has seven entries
      // and is skipped. Six entries or fewer mean at least one free side.
      if (start.nearBalls.empty() || start.nearBalls.size() > 6) continue;
      ball::ObjectList cutOff;
      // The return value is not needed: the search leaves cutOff empty when it finds an anchor, so
      // the loop below then drops nothing.
      start.checkNearestBall(cutOff);
      for (const auto& loose : cutOff) {
        ball* falling = loose ? loose->GetComponent<ball>() : nullptr;
        // A ball that is already destroyed must not start to fall, or it would also be counted as
        // fallen.
        if (falling && !falling->Destroyed()) falling->StartFall();
      }
    }
  }

  static bool Falls(GameObject* b) { return b->GetComponent<ball>()->falling; }
};

// ===========================================================================
// What holds a ball up
// ===========================================================================

struct AnchorCase {
  const char* name;
  // Distance in world units from the TopBorder's height down to the ball's centre.
  float belowTop;
  bool anchored;
};

class AnchorTest : public SupportFixture, public ::testing::WithParamInterface<AnchorCase> {};

// The limit is inclusive: 0.5 below the border still holds, 0.51 does not.
TEST_P(AnchorTest, ABallHangsFromTheTopOnlyWithinHalfAUnitOfIt) {
  PlayLevel(Level(kAnimals, {"0 0 0 0 0 0 0 0 0 0 1"}));
  GameObject* b = BallAt(0, 10);
  // Alone, so only its own height can hold it.
  b->GetComponent<ball>()->nearBalls.clear();
  // At the root, so its height is exactly what is set.
  b->transform().SetParent(nullptr);
  const float topY = Field().TopBorder->transform().position().y;
  b->transform().SetPosition({3, topY - GetParam().belowTop, 0});

  ball::ObjectList visited;
  // The search shares this array with the field, so it has to start empty here.
  Field().controlArray.clear();
  EXPECT_EQ(b->GetComponent<ball>()->checkNearestBall(visited), GetParam().anchored);
  // An anchored search hands back an empty list, while a failed one leaves the unsupported ball in
  // it.
  EXPECT_EQ(visited.empty(), GetParam().anchored);
}

INSTANTIATE_TEST_SUITE_P(Heights, AnchorTest,
                         ::testing::Values(AnchorCase{"ExactlyHalfAUnitBelow", 0.5f, true},
                                           AnchorCase{"JustBelowThat", 0.51f, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(SupportFixture, TwoClustersHangingFromOneSharedBallBothFallWhenItPops) {
  // The shared ball (1, 5) hangs from (0, 6); one cluster goes down-left
  // from it, the other down-right, and they do not touch each other.
  PlayLevel(Level(kAnimals, {"0 0 0 0 0 0 1 0 0 0 0", "0 0 0 0 2 3 0 0 0 0 0",
                             "0 0 0 0 2 0 4 0 0 0 0", "0 0 0 0 0 0 4 0 0 0 0"}));
  GameObject* top = BallAt(0, 6);
  GameObject* shared = BallAt(1, 5);
  const std::vector<GameObject*> clusters{BallAt(1, 4), BallAt(2, 4), BallAt(2, 6), BallAt(3, 6)};

  // A control run: with nothing removed, the search must not drop anything, so the later falls are
  // due to the popped ball alone.
  DropUnsupported();
  for (GameObject* b : clusters)
    EXPECT_FALSE(Falls(b)) << "all hang while the shared ball is there";

  shared->GetComponent<ball>()->DestroySingle(shared, 0);
  DropUnsupported();
  for (GameObject* b : clusters) EXPECT_TRUE(Falls(b));
  EXPECT_FALSE(Falls(top));
  // Two balls from each cluster. The animal that AnimalsLevel added must not be among them.
  EXPECT_EQ(FieldStats::fallen, 4);
}

TEST_F(SupportFixture, OnAWheelOnlyAPathToTheChickenHoldsABallUp) {
  // The wheel around the chicken, and one ball alone in the top row.
  PlayLevel(Level(1, {"1 0 0 0 1 1 3 0 0 0 0", "0 0 0 0 3 7 1 0 0 0 0", "0 0 0 0 1 3 3 0 0 0 0"}));
  // A wheel's file rows sit lower in the lattice.
  const int top = creatorBall::kRoundedRowShift;
  // File row 0 is lattice row top, so the chicken in file row 1, column 5 is found at top + 1.
  GameObject* alone = BallAt(top, 0);
  GameObject* onTheWheel = BallAt(top, 4);
  GameObject* below = BallAt(top + 2, 4);
  GameObject* chicken = BallAt(top + 1, 5);
  ASSERT_TRUE(alone && onTheWheel && below && chicken);
  DropUnsupported();
  EXPECT_TRUE(Falls(alone)) << "the top does not hold a wheel's ball";
  EXPECT_FALSE(Falls(onTheWheel));

  // Without its neighbours the chicken holds nothing: what is left drops.
  for (auto [row, col] : {std::pair{0, 5}, {0, 6}, {1, 4}, {1, 6}, {2, 5}, {2, 6}}) {
    // These six cells surround the chicken. Its row sits half a cell to the right, so it touches
    // columns 5 and 6 in the rows above and below, and columns 4 and 6 beside it.
    GameObject* b = BallAt(top + row, col);
    b->GetComponent<ball>()->DestroySingle(b, 0);
  }
  DropUnsupported();
  EXPECT_TRUE(Falls(onTheWheel));
  EXPECT_TRUE(Falls(below));
  EXPECT_FALSE(Falls(chicken)) << "the chicken itself stays";
}

TEST_F(SupportFixture, AfterARealMatchTheBallsThatHungFromTheGroupFall) {
  // The blue pair at the top holds the two green balls below it.
  PlayLevel(
      Level(kAnimals, {"4 4 4 4 1 1 4 4 4 4 4", "0 0 0 0 2 0 0 0 0 0 0", "0 0 0 0 2 0 0 0 0 0 0"}));
  GameObject* hanging = BallAt(1, 4);
  GameObject* lowest = BallAt(2, 4);
  // Cell (1, 5) lies under the blue ball at (0, 5), so the shot completes a group of three.
  GameObject* shot = LandShotAt(CellPos(1, 5), BallColor::blue);
  ASSERT_TRUE(RunUntilSettled(shot));
  // The fall comes some time after the match, so the test waits for the first fallen ball and then
  // gives the other one ten more frames.
  ASSERT_TRUE(RunUntil([] { return FieldStats::fallen > 0; }, 180)) << "nothing fell";
  engine.RunFrames(10);
  EXPECT_TRUE(Falls(hanging));
  EXPECT_TRUE(Falls(lowest));
  EXPECT_EQ(FieldStats::fallen, 2);
  // The blue pair and the shot itself. The two green balls count as fallen, not as popped.
  EXPECT_EQ(FieldStats::popped, 3);
}

// ===========================================================================
// Neighbour lists
// ===========================================================================

class NeighbourListTest : public ::testing::Test {
 protected:
  // Has just a layer, a position and a collider, which is enough for the overlap search to find
  // it.
  static GameObject* GridBall(Vec3 at) {
    GameObject* b = GameObject::Create("ball");
    b->SetLayer(ball::kGridBallLayer);
    b->transform().SetPosition(at);
    b->AddComponent<platform::CircleCollider2D>()->SetRadius(0.3f);
    return b;
  }

  platform::HeadlessBackend backend;
  platform::Engine engine{backend};
};

TEST_F(NeighbourListTest, OnlyTheFirstEightOverlapsAreKept) {
  GameObject* centre = GridBall({0, 0, 0});
  std::vector<GameObject*> around;
  // The balls stand 0.05 apart from x = 0 to x = 0.4, so they overlap the centre's surroundings
  // together and exceed the limit of eight.
  for (int i = 0; i < 9; ++i) around.push_back(GridBall({0.05f * static_cast<float>(i), 0.4f, 0}));
  ball& b = *centre->AddComponent<ball>();
  b.connectNearBalls();
  // Ten balls are in reach, the centre and nine others. The list keeps the centre and around[0] to
  // around[6], so the last two are left out.
  ASSERT_EQ(b.countNEarBalls, 8);
  ASSERT_EQ(b.nearBalls.size(), 8u);
  EXPECT_EQ(b.nearBalls[0], centre) << "a ball lists itself";
  EXPECT_FALSE(ball::findInArray(b.nearBalls, around[7]));
  EXPECT_FALSE(ball::findInArray(b.nearBalls, around[8]));
}

// ===========================================================================
// The fall
// ===========================================================================

TEST_F(SupportFixture, AFallingBallLeavesTheGridForGood) {
  PlayLevel(Level(kAnimals, {"4 4 4 4 4 1 4 4 4 4 4"}));
  GameObject* b = BallAt(0, 5);
  const Vec3 start = b->transform().position();
  b->GetComponent<ball>()->StartFall();

  const ball& fallen = *b->GetComponent<ball>();
  // No frame has run since StartFall, so the checks from here to the fallen count show changes
  // made within the call itself.
  EXPECT_EQ(BallAt(0, 5), nullptr) << "its cell is free";
  EXPECT_EQ(b->transform().parent(), nullptr);
  EXPECT_EQ(b->layer(), ball::kFallingLayer);
  EXPECT_EQ(b->tag(), "Ball") << "it matches no colour any more";
  EXPECT_TRUE(fallen.falling);
  EXPECT_FALSE(fallen.enabled());
  const auto* body = b->GetComponent<platform::Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_EQ(body->gravityScale(), 1);
  const auto* circle = b->GetComponent<platform::CircleCollider2D>();
  EXPECT_TRUE(circle->enabled());
  EXPECT_FALSE(circle->isTrigger());
  EXPECT_EQ(circle->radius(), 0.3f);
  EXPECT_EQ(FieldStats::fallen, 1);

  RunSeconds(0.5f);
  EXPECT_LT(b->transform().position().y, start.y - 0.8f) << "it drops under gravity";
}

struct TargetFallCase {
  const char* name;
  int mode;
  bool leavesAStar;
  // The target is counted on arrival and then destroyed, instead of dropping out of the field.
  bool fliesToTheCounter;
};

class TargetFallTest : public SupportFixture, public ::testing::WithParamInterface<TargetFallCase> {
 protected:
  // Counts by object name among the active objects. The test compares the count before and after,
  // so stars that were already there do not matter.
  int StarCount() const {
    int count = 0;
    for (GameObject* object : engine.ActiveObjects())
      count += object->name() == "TargetStar" ? 1 : 0;
    return count;
  }
};

TEST_P(TargetFallTest, AFallingTargetEitherLeavesAStarOrFliesToTheCounter) {
  PlayLevel(Level(GetParam().mode, {"4 4 4 4 4 1 4 4 4 4 4"}));
  const int starsBefore = StarCount();
  GameObject* b = BallAt(0, 5);
  // Marked by hand, so that both modes run with the same ball in the same cell.
  b->GetComponent<ball>()->isTarget = true;
  Field().TotalTargets = 6;
  const int countedBefore = Field().TargetCounter1();
  // In one of the cases the ball is destroyed during the test. The Ref then tests false, where a
  // plain pointer would dangle.
  platform::Ref<GameObject> watched = b;
  b->GetComponent<ball>()->StartFall();
  EXPECT_EQ(StarCount() - starsBefore, GetParam().leavesAStar ? 1 : 0);

  // Late enough for the flying target to be counted, yet early enough for it to still exist near
  // the counter. It is gone 0.3 s later.
  RunSeconds(0.45f);
  if (GetParam().fliesToTheCounter) {
    EXPECT_EQ(Field().TargetCounter1(), countedBefore + 1);
    EXPECT_NEAR(watched->transform().position().x, 2.3f, 0.3f);
    EXPECT_GT(watched->transform().position().y, 5.0f);
    RunSeconds(0.3f);
    EXPECT_FALSE(watched) << "it is gone once it reached the counter";
  } else {
    ASSERT_TRUE(watched);
    EXPECT_LT(watched->transform().position().y, 4.0f) << "it just falls";
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, TargetFallTest,
                         ::testing::Values(TargetFallCase{"ClearTheTop", 0, true, false},
                                           TargetFallCase{"Animals", 2, false, true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(SupportFixture, TheBallLeftInTheCatapultAfterAWinFallsShortlyAfterItsPush) {
  PlayLevel(Level(kAnimals, {"4 4 4 4 4 1 4 4 4 4 4"}));
  GameObject* ready = CatapultBall();
  ready->GetComponent<ball>()->PushBallAFterWin();
  RunSeconds(0.3f);
  EXPECT_FALSE(Falls(ready));
  EXPECT_TRUE(ready->GetComponent<ball>()->setTarget);
  // Makes 0.5 s in total, so the fall has to start between 0.3 s and 0.5 s after the push.
  RunSeconds(0.2f);
  EXPECT_TRUE(Falls(ready));
  EXPECT_EQ(ready->transform().parent(), nullptr);
}

TEST_F(SupportFixture, AShotCaughtByAPotInFlightFreesTheWayForTheNextShot) {
  PlayLevel(Level(kAnimals, {"4 4 4 4 4 1 4 4 4 4 4"}));
  platform::Ref<GameObject> shot = CatapultBall();
  ReleaseAt({0, 2});
  // Confirms that the shot is in flight, as otherwise the later check for an empty newBall2 would
  // prove nothing.
  ASSERT_EQ(Field().newBall2, shot.get());
  shot->GetComponent<ball>()->SplashDestroy();
  // The slot is freed within the call, while the object itself is checked after the next step.
  // WaitForReadyBall needs this slot empty before it can succeed.
  EXPECT_FALSE(Field().newBall2);
  engine.Step();
  EXPECT_FALSE(shot);
  EXPECT_TRUE(WaitForReadyBall());
}

}  // namespace
