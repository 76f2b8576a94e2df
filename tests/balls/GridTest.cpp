/*
 * Plays a one-row level of two colours to check the two waiting balls, the catapult's and the
 * second one, and the link between a grid cell and its ball. The queue tests set the moves left,
 * run frames so that balls are made and move up, then disturb one and see which ball the catapult
 * holds. The cell tests put balls in by hand or read what the level builder placed.
 */
#include <gtest/gtest.h>

#include <string>

#include "balls/ColorBallScript.h"
#include "balls/Grid.h"
#include "balls/ball.h"
#include "platform/SpriteRenderer.h"
#include "play/GameSceneFixture.h"

using platform::GameObject;
using platform::Vec3;

namespace {

// Codes 1 and 3 alternate, giving blue in even columns and red in odd ones; the last test checks
// exactly this order.
const std::string kTwoColourLevel =
    "MODE 0\nSIZE 11/70\nLIMIT 0/25\nCOLOR LIMIT 2\nSTARS 100/200/300\n1 3 1 3 1 3 1 3 1 3 1\n";

// The queue at work: the level is played and a shot is on its way, so running
// out of moves does not end the level under the test.
class CatapultQueueTest : public GameSceneFixture {
 protected:
  void PlayWithMoves(float moves) {
    OpenLevel(kTwoColourLevel);
    shotInFlight_ = GameObject::Create("shot in flight");
    mainscript::Instance->newBall = shotInFlight_;
    // Comes after OpenLevel so that the LIMIT in the level text does not replace the amount asked
    // for.
    LevelData::SetLimitAmount(moves);
    SetState(GameState::Playing);
  }
  static Vec3 CatapultPosition() {
    return mainscript::Instance->boxCatapult->transform().position();
  }

 private:
  GameObject* shotInFlight_ = nullptr;
};

TEST_F(CatapultQueueTest, BoxesFillOnlyWhileMovesAreLeft) {
  struct Case {
    float moves;
    bool filled;
  };
  for (const Case& c : {Case{0, false}, Case{1, true}}) {
    SCOPED_TRACE(c.moves);
    PlayWithMoves(c.moves);
    engine.RunFrames(60);
    EXPECT_EQ(CatapultBall() != nullptr, c.filled);
    EXPECT_EQ(SecondBall() != nullptr, c.filled);
  }
}

TEST_F(CatapultQueueTest, TheNextBallMovesInAndMayBeShotOnlyOnArrival) {
  PlayWithMoves(5);
  engine.RunFrames(2);
  GameObject* taken = CatapultBall();
  ASSERT_NE(taken, nullptr);
  // Two frames in, the catapult already holds the ball, but it is still on its way and so not yet
  // marked ready.
  EXPECT_FALSE(taken->GetComponent<ball>()->newBall);

  engine.RunFrames(30);
  EXPECT_EQ(CatapultBall(), taken);
  EXPECT_NEAR(Vec3::Distance(taken->transform().position(), CatapultPosition()), 0, 1e-3f);
  EXPECT_TRUE(taken->GetComponent<ball>()->newBall);
  ASSERT_NE(SecondBall(), nullptr);
  EXPECT_NE(SecondBall(), taken);
}

TEST_F(CatapultQueueTest, AShotOrADestroyedBallFreesTheCatapultButAStrayOneDoesNot) {
  PlayWithMoves(5);
  engine.RunFrames(40);
  GameObject* ready = CatapultBall();
  ASSERT_NE(ready, nullptr);

  ready->transform().SetPosition({0, 2, 0});  // pushed off without a shot
  // Distance alone must not free the catapult: the ball has neither been shot (setTarget) nor
  // destroyed.
  engine.RunFrames(5);
  EXPECT_EQ(CatapultBall(), ready);

  GameObject* next = SecondBall();
  ready->GetComponent<ball>()->setTarget = true;  // shot
  engine.RunFrames(2);
  EXPECT_EQ(CatapultBall(), next);

  // Gives the second box time to refill, so that a following ball is there to move up when the
  // catapult's is destroyed.
  engine.RunFrames(40);
  GameObject* following = SecondBall();
  platform::Destroy(CatapultBall());
  engine.RunFrames(2);
  EXPECT_EQ(CatapultBall(), following);
}

TEST_F(CatapultQueueTest, OnlyTheCatapultBallIsRecolouredWhenItsColourLeavesTheField) {
  PlayWithMoves(5);
  engine.RunFrames(40);
  GameObject* ready = CatapultBall();
  GameObject* next = SecondBall();
  ASSERT_TRUE(ready && next);
  // Both are painted red, so only their place in the queue can explain why one changes and the
  // other does not.
  ready->GetComponent<ColorBallScript>()->SetColor(BallColor::red);
  next->GetComponent<ColorBallScript>()->SetColor(BallColor::red);

  for (GameObject* b : GridBalls()) {
    if (b->CompareTag("red")) platform::DestroyImmediate(b);
  }
  // The colour watch sees the field at one frame's end and recolours at the next.
  engine.RunFrames(2);
  EXPECT_EQ(ready->tag(), "blue");
  EXPECT_EQ(next->tag(), "red");
}

class GridCellTest : public GameSceneFixture {};

TEST_F(GridCellTest, AChickenIsDrawnAboveTheOtherBallsOnceACellTakesIt) {
  struct Case {
    const char* tag;
    bool notSorting;
    int order;
  };
  OpenLevel(kTwoColourLevel);
  // Row 5 lies below the level's single row, so no ball from the text sits here.
  Grid& cell = *Builder().GetSquare(5, 0)->GetComponent<Grid>();
  for (const Case& c : {Case{"chicken", false, Grid::kChickenSortingOrder}, Case{"red", false, 1},
                        Case{"chicken", true, 1}}) {
    SCOPED_TRACE(std::string(c.tag) + (c.notSorting ? " not sorting" : ""));
    GameObject* b = platform::Instantiate(Builder().ball);
    b->SetTag(c.tag);
    b->GetComponent<ball>()->NotSorting = c.notSorting;
    cell.SetBusy(b);
    EXPECT_EQ(cell.Busy(), b);
    EXPECT_EQ(b->GetComponent<platform::SpriteRenderer>()->sortingOrder, c.order);
    // A ball with NotSorting is still held by the cell, but gets neither the raised order nor the
    // link back through mesh.
    EXPECT_EQ(b->GetComponent<ball>()->mesh == &cell.gameObject(), !c.notSorting);

    // Emptying the cell does not undo the order: a chicken keeps kChickenSortingOrder after it is
    // let go.
    cell.SetBusy(nullptr);
    EXPECT_EQ(cell.Busy(), nullptr);
    EXPECT_EQ(b->GetComponent<platform::SpriteRenderer>()->sortingOrder, c.order);
  }
}

TEST_F(GridCellTest, CellsKnowTheBallsTheBuilderPutOnThem) {
  OpenLevel(kTwoColourLevel);
  engine.Step();
  for (int c = 0; c < 11; ++c) {
    GameObject* held = Builder().GetSquare(0, c)->GetComponent<Grid>()->Busy();
    ASSERT_NE(held, nullptr) << c;
    EXPECT_EQ(held->tag(), c % 2 == 0 ? "blue" : "red");
  }
  EXPECT_EQ(Builder().GetSquare(1, 0)->GetComponent<Grid>()->Busy(), nullptr);
}

}  // namespace
