#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "balls/Grid.h"
#include "balls/ball.h"
#include "levels/LevelTextReader.h"
#include "levels/creatorBall.h"
#include "platform/BoxCollider2D.h"
#include "play/GameSceneFixture.h"
#include "scenes/GameTemplates.h"
#include "vocabulary/ObjectNames.h"

using platform::GameObject;
using platform::Vec3;

namespace {

// The builder and the queue inside the real "game" scene, with its layers,
// walls and boxes: a level opens, every ball sits on a cell, and play brings
// a ball into the catapult.
class GameSceneGridTest : public GameSceneFixture {};

TEST_F(GameSceneGridTest, ALevelOpensWithEveryBallOnACellAndTheQueueRunsInPlay) {
  OpenLevel(
      "MODE 0\nSIZE 11/70\nLIMIT 0/25\nCOLOR LIMIT 3\nSTARS 100/200/300\n"
      "1 2 3 1 2 3 1 2 3 1 2\n2 3 1 2 3 1 2 3 1 2 3\n");
  ASSERT_EQ(State(), GameState::PreTutorial);
  ASSERT_EQ(GridBalls().size(), 22u);
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 11; ++c) {
      GameObject* held = Builder().GetSquare(r, c)->GetComponent<Grid>()->Busy();
      ASSERT_NE(held, nullptr) << r << "," << c;
      EXPECT_NEAR(Vec3::Distance(held->transform().position(),
                                 Builder().GetSquare(r, c)->transform().position()),
                  0, 1e-3f);
    }
  }

  SetState(GameState::Tutorial);  // the picture panel's button: play begins
  ASSERT_EQ(State(), GameState::Playing);
  engine.RunFrames(60);
  GameObject* ready = CatapultBall();
  ASSERT_NE(ready, nullptr);
  EXPECT_TRUE(ready->GetComponent<ball>()->newBall);
  EXPECT_EQ(ready->layer(), creatorBall::kCatapultBallLayer);
  EXPECT_NEAR(Vec3::Distance(ready->transform().position(),
                             Find(object_names::kCatapultBox)->transform().position()),
              0, 1e-3f);
  EXPECT_NE(SecondBall(), nullptr);
}

// The reader refuses a wheel the scene could not turn; this ties its limit to the scene.
TEST_F(GameSceneGridTest, AWheelTurnsWhereTheReaderMeasuresItAndItsReachMissesTheCatapult) {
  OpenLevel(kSmallWheel);
  const Vec3 centre = Find(object_names::kMeshesParent)->transform().position();
  int measured = 0;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 11; ++col) {
      const GameObject* cell = Builder().GetSquare(row + creatorBall::kRoundedRowShift, col);
      if (!cell->GetComponent<Grid>()->Busy()) continue;
      EXPECT_NEAR(Vec3::Distance(cell->transform().position(), centre),
                  LevelTextReader::WheelDistance(row, col), 1e-3f)
          << row << "," << col;
      ++measured;
    }
  }
  EXPECT_EQ(measured, 9);
  const Vec3 catapult = Find(object_names::kCatapultBox)->transform().position();
  EXPECT_GT(Vec3::Distance(centre, catapult) - LevelTextReader::kWheelReach,
            2 * GameTemplates::kBallCircleRadius)
      << "a ball as far out as the reader allows, turned under the centre, touches the catapult "
         "ball";
}

}  // namespace
