// The post-shot clean-up: how long it waits for the pops, and that the shot
// slot stays taken until it ends, so the last move is lost only afterwards.
#include <algorithm>
#include <string>
#include <vector>

#include "balls/Grid.h"
#include "balls/bouncer.h"
#include "play/GameSceneFixture.h"
#include "vocabulary/FieldStats.h"

namespace {

// Checks the coroutine destroyAloneBall, which waits for pops, drops balls that hang from nothing
// and then empties Field().newBall. The tests either start it directly or hand a settled ball to
// checkBall and let the next frame start it. While the clean-up runs the level must not be lost,
// even at zero moves. The last tests follow the grid re-link, which ties cells to balls again and
// runs the field check.
class CleanUpTest : public GameSceneFixture {
 protected:
  // Stands in for the launched ball: only its presence in the slot counts.
  platform::GameObject* ShotInFlight() {
    platform::GameObject* shot = platform::GameObject::Create("ball_shot");
    // Both references name the same object but are released at different times: newBall2 when the
    // clean-up starts, newBall when it ends.
    Field().newBall = shot;
    Field().newBall2 = shot;
    return shot;
  }

  // Seconds from now until the clean-up frees the shot slot.
  double SecondsUntilTheSlotIsFree() {
    const double start = engine.time();
    // The limit turns a clean-up that does not end into a failure. It is an EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    EXPECT_TRUE(RunUntil([] { return Field().newBall == nullptr; }, 600));
    return engine.time() - start;
  }
};

struct DelayCase {
  const char* name;
  int popped;
  // Seconds, matching a fiftieth of a second per popped ball with a floor of 0.6: 30 balls give
  // 0.6, 40 give 0.8 and 100 give 2.0.
  double wait;
};

class CleanUpDelayTest : public CleanUpTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(CleanUpDelayTest, BigGroupsMakeTheCleanUpWaitLonger) {
  LoadLevel();
  StartPlaying();
  ShotInFlight();
  // Set before the coroutine starts, because the first part of it runs inside StartCoroutine, as
  // the check of newBall2 right after shows.
  Field().countOfPreparedToDestroy = GetParam().popped;
  Field().StartCoroutine(Field().destroyAloneBall());
  EXPECT_EQ(Field().newBall2, nullptr) << "the second reference goes when the clean-up starts";

  const double took = SecondsUntilTheSlotIsFree();
  EXPECT_GE(took, GetParam().wait);
  // The wait, then a frame per support search and one more: a handful of frames.
  EXPECT_LT(took, GetParam().wait + 0.15);
}

INSTANTIATE_TEST_SUITE_P(GroupSizes, CleanUpDelayTest,
                         ::testing::Values(DelayCase{"NothingPopped", 0, 0.6},
                                           DelayCase{"TenBalls", 10, 0.6},
                                           DelayCase{"ThirtyBalls", 30, 0.6},
                                           DelayCase{"FortyBalls", 40, 0.8},
                                           DelayCase{"HundredBalls", 100, 2.0}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

class CutOffGroupTest : public CleanUpTest, public ::testing::WithParamInterface<DelayCase> {
 protected:
  // Takes the top row away, so everything below hangs from nothing.
  void RemoveTopRow() {
    float top = -1000;
    for (platform::GameObject* b : Field().Balls->transform().children()) {
      top = std::max(top, b->transform().position().y);
    }
    std::vector<platform::GameObject*> row;
    for (platform::GameObject* b : Field().Balls->transform().children()) {
      // The margin of 0.1 absorbs small differences in height within the row without reaching the
      // row below.
      if (b->transform().position().y > top - 0.1f) row.push_back(b);
    }
    // A failed ASSERT leaves only this helper, not the test. The count of 22 in the test, 33 balls
    // less these 11, catches that case.
    ASSERT_EQ(row.size(), 11u);
    for (platform::GameObject* b : row) engine.DestroyImmediate(b);
    engine.Step();
  }
};

TEST_P(CutOffGroupTest, ACutOffGroupFallsOnceTheCleanUpHasWaited) {
  LoadLevel();
  StartPlaying();
  RemoveTopRow();
  const int hanging = Field().Balls->transform().childCount();
  ASSERT_EQ(hanging, 22);
  ShotInFlight();
  Field().countOfPreparedToDestroy = GetParam().popped;
  Field().StartCoroutine(Field().destroyAloneBall());

  // For a wait of 0.6 the two looks come at 0.55 and 0.75 seconds, and for 0.8 at 0.75 and 0.95,
  // one on either side of the fall.
  RunSeconds(static_cast<float>(GetParam().wait) - 0.05f);
  EXPECT_EQ(Field().Balls->transform().childCount(), hanging) << "nothing falls during the wait";
  RunSeconds(0.2f);
  // Falling balls leave the container at once, so an empty container means they have started to
  // fall, not that they are gone.
  EXPECT_EQ(Field().Balls->transform().childCount(), 0) << "the whole group falls";
  EXPECT_EQ(FieldStats::fallen, hanging);
}

INSTANTIATE_TEST_SUITE_P(GroupSizes, CutOffGroupTest,
                         ::testing::Values(DelayCase{"AfterASmallPop", 10, 0.6},
                                           DelayCase{"AfterABigPop", 40, 0.8}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(CleanUpTest, ALoneBallHangingFromNothingFallsToo) {
  LoadLevel();
  StartPlaying();
  std::vector<platform::GameObject*> others;
  for (platform::GameObject* b : Field().Balls->transform().children()) others.push_back(b);
  // Held as a Ref so the test can tell a ball that fell from one that was destroyed.
  const platform::Ref<platform::GameObject> lone = others.back();
  others.pop_back();
  for (platform::GameObject* b : others) engine.DestroyImmediate(b);
  engine.Step();
  ASSERT_EQ(Field().Balls->transform().childCount(), 1);

  ShotInFlight();
  Field().StartCoroutine(Field().destroyAloneBall());
  RunSeconds(0.8f);
  ASSERT_TRUE(lone);
  EXPECT_EQ(lone->transform().parent(), nullptr) << "it left the grid";
  EXPECT_EQ(FieldStats::fallen, 1);
}

TEST_F(CleanUpTest, TheLastMoveIsLostOnlyAfterItsCleanUp) {
  LoadLevel();
  StartPlaying();
  LevelData::SetLimitAmount(1);
  platform::GameObject* shot = ShotInFlight();
  // Forty pops stretch the wait to 0.8 seconds, so the look after 0.75 still falls inside the
  // clean-up.
  Field().countOfPreparedToDestroy = 40;
  Field().checkBall = shot;  // it has settled
  engine.Step();
  // The move is charged in the frame that sees the settled ball, well before the clean-up is over.
  // Zero moves alone must therefore not end the level.
  ASSERT_EQ(LevelData::LimitAmount(), 0);

  RunSeconds(0.75f);
  EXPECT_EQ(State(), GameState::Playing) << "the shot is still being cleaned up";
  EXPECT_FALSE(CanvasChildShown("OutOfMoves"));

  ASSERT_TRUE(RunUntil([] { return State() == GameState::GameOver; }, 30));
  EXPECT_EQ(Field().newBall, nullptr);
  EXPECT_TRUE(CanvasChildShown("OutOfMoves"));
  EXPECT_FALSE(CanvasChildShown("MenuPreGameOver"));

  RunSeconds(1.6f);
  EXPECT_FALSE(CanvasChildShown("OutOfMoves"));
  EXPECT_TRUE(CanvasChildShown("MenuPreGameOver"));
}

TEST_F(CleanUpTest, APoppedLastShotHoldsTheLossBackUntilItsCleanUpEnds) {
  LoadLevel();
  StartPlaying();
  LevelData::SetLimitAmount(1);
  platform::GameObject* shot = ShotInFlight();
  Field().checkBall = shot;
  engine.Step();
  ASSERT_EQ(LevelData::LimitAmount(), 0);
  // Its pop is over long before the clean-up: the slot reads empty.
  engine.DestroyImmediate(shot);
  // Inside the 0.6-second minimum wait.
  RunSeconds(0.4f);
  EXPECT_EQ(State(), GameState::Playing) << "its pops may still free the last targets";
  ASSERT_TRUE(RunUntil([] { return State() == GameState::GameOver; }, 60));
}

TEST_F(CleanUpTest, ASettledShotWaitsForPlayBeforeItsCleanUpStarts) {
  LoadLevel();
  StartPlaying();
  platform::GameObject* shot = ShotInFlight();
  // Paused before the ball is handed over, so no frame sees a settled ball while the level is in
  // play.
  SetState(GameState::Pause);
  Field().checkBall = shot;
  RunSeconds(1.0f);
  EXPECT_NE(Field().newBall, nullptr) << "no clean-up while the level is frozen";

  SetState(GameState::Playing);
  // The full wait is counted from the resume; the second spent paused does not shorten it.
  EXPECT_GE(SecondsUntilTheSlotIsFree(), 0.6);
}

TEST_F(CleanUpTest, TheReLinkGivesEachCellTheBallOnItAndItsRowOffset) {
  LoadLevel();
  StartPlaying();
  for (platform::GameObject* cell : engine.FindGameObjectsWithTag("Mesh")) {
    // Old links are wiped so that whatever is found below was written by the re-link.
    cell->GetComponent<Grid>()->SetBusy(nullptr);
  }
  platform::GameObject* cornerBall = &Field().Balls->transform().GetChild(0)->gameObject();
  ASSERT_NE(cornerBall, nullptr);
  // A marker value that the re-link has to replace with the offset of the cell.
  cornerBall->GetComponent<bouncer>()->offset = -1;

  // The results are read without a step in between, so the linking must happen before the
  // coroutine first yields.
  Field().StartCoroutine(Field().getBallsForMesh());

  int linked = 0;
  for (platform::GameObject* cell : engine.FindGameObjectsWithTag("Mesh")) {
    platform::GameObject* occupant = cell->GetComponent<Grid>()->Busy();
    if (!occupant) continue;
    ++linked;
    EXPECT_NEAR((occupant->transform().position() - cell->transform().position()).xy().Length(), 0,
                0.1f);
    if (occupant == cornerBall) {
      EXPECT_EQ(cornerBall->GetComponent<bouncer>()->offset, cell->GetComponent<Grid>()->offset);
    }
  }
  // Equal counts also prove that the corner ball was met in the loop, so its offset check did run.
  EXPECT_EQ(linked, Field().Balls->transform().childCount()) << "every grid ball is on a cell";
}

TEST_F(CleanUpTest, BallsLowOnTheFieldNeverLoseTheLevel) {
  LoadLevel();
  StartPlaying();
  platform::GameObject* low = &Field().Balls->transform().GetChild(0)->gameObject();
  low->transform().SetPosition({0, Field().gameOverBorder - 1.5f, 0});
  // A miss: the grid re-link, with its field check, follows half a second later.
  Field().bounceCounter = 1;
  Field().checkBall = ShotInFlight();
  engine.Step();
  // A non-zero dropDownTime means a re-link is pending. Without this check the wait for zero below
  // could pass before anything had happened.
  ASSERT_NE(Field().dropDownTime, 0);

  ASSERT_TRUE(RunUntil([] { return Field().dropDownTime == 0; }, 60));
  EXPECT_TRUE(mainscript::findInArray(Field().fixedBalls, low)) << "the check saw the field";
  RunSeconds(1.0f);
  EXPECT_EQ(State(), GameState::Playing);
  // Moves remain, so running out of them could not have caused a loss here.
  EXPECT_GT(LevelData::LimitAmount(), 0);
}

}  // namespace
