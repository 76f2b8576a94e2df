// Colours in play: the ball in the catapult always matches something still
// on the field; the waiting ball keeps its colour until its turn.
#include "balls/ColorBallScript.h"
#include "balls/ball.h"
#include "play/GameSceneFixture.h"

namespace {

// Drives a loaded level frame by frame and compares the colours listed in mainscript::colorsDict
// with the mainColor of the balls in the two boxes. The tests paint balls through ColorBallScript,
// take red off the field, then step the engine before reading the results. The list is rebuilt
// from the children of the ball container, and the catapult ball is recoloured from the list of
// the frame before, so a change to the field needs two steps to show.
class BallColoursTest : public GameSceneFixture {
 protected:
  static BallColor ColourOf(platform::GameObject* b) {
    return b->GetComponent<ColorBallScript>()->mainColor;
  }
  static void Paint(platform::GameObject* b, BallColor colour) {
    b->GetComponent<ColorBallScript>()->SetColor(colour);
  }
  static bool OnField(BallColor colour) {
    for (const auto& [key, value] : mainscript::colorsDict) {
      if (value == colour) return true;
    }
    return false;
  }
  bool RunUntilBothBoxesHoldABall() {
    // The inequality rules out one object answering both lookups, so the later paints touch two
    // separate balls.
    return RunUntil(
        [] { return CatapultBall() && SecondBall() && CatapultBall() != SecondBall(); });
  }
};

TEST_F(BallColoursTest, OnlyTheCatapultBallChangesWhenItsColourLeavesTheField) {
  LoadLevel();  // one red ball, at the right end of the top row
  StartPlaying();
  ASSERT_TRUE(RunUntilBothBoxesHoldABall());
  Paint(CatapultBall(), BallColor::red);
  // Both balls start red, so a difference at the end can come only from the box they sit in.
  Paint(SecondBall(), BallColor::red);
  engine.Step();
  ASSERT_EQ(ColourOf(CatapultBall()), BallColor::red) << "red is still on the field";

  platform::GameObject* lastRed = nullptr;
  for (platform::GameObject* child : Find("-Ball")->transform().children()) {
    // The search finishes before the ball is destroyed, so the child list does not change under
    // the loop.
    if (child->CompareTag("red")) lastRed = child;
  }
  ASSERT_NE(lastRed, nullptr);
  engine.DestroyImmediate(lastRed);
  // The watch recolours from the set it took at the end of the frame before.
  engine.Step();
  engine.Step();

  EXPECT_FALSE(OnField(BallColor::red));
  EXPECT_NE(ColourOf(CatapultBall()), BallColor::red);
  EXPECT_TRUE(OnField(ColourOf(CatapultBall())));
  EXPECT_FALSE(CatapultBall()->CompareTag("red")) << "the tag follows the new colour";
  EXPECT_EQ(ColourOf(SecondBall()), BallColor::red) << "the waiting ball keeps its colour";
}

TEST_F(BallColoursTest, APoppedBallIsNoLongerAColourInPlay) {
  LoadLevel();  // one red ball, at the right end of the top row
  StartPlaying();
  ASSERT_TRUE(RunUntilBothBoxesHoldABall());
  Paint(CatapultBall(), BallColor::red);
  platform::GameObject* lastRed = nullptr;
  for (platform::GameObject* child : Find("-Ball")->transform().children()) {
    if (child->CompareTag("red")) lastRed = child;
  }
  ASSERT_NE(lastRed, nullptr);
  // Unlike DestroyImmediate, the pop leaves the object alive for a while. That is why the test can
  // still read lastRed after two steps, and why the colour list has to skip popped balls by
  // itself.
  lastRed->GetComponent<ball>()->DestroySingle(lastRed, 0);
  engine.Step();
  engine.Step();

  ASSERT_TRUE(lastRed->GetComponent<ball>()->Destroyed()) << "it lingers a second after its pop";
  EXPECT_FALSE(OnField(BallColor::red));
  EXPECT_NE(ColourOf(CatapultBall()), BallColor::red) << "a shot of a colour no longer there";
}

TEST_F(BallColoursTest, AFieldWithoutColoursLeavesTheCatapultBallAlone) {
  LoadLevel(
      "MODE 1\n"
      "SIZE 11/3\n"
      "LIMIT 0/10\n"
      "COLOR LIMIT 2\n"
      "STARS 100/200/300\n"
      "0 0 0 0 0 0 0 0 0 0 0\n"
      "0 0 0 0 0 7 0 0 0 0 0\n"
      "0 0 0 0 0 0 0 0 0 0 0\n");
  StartPlaying();
  ASSERT_TRUE(RunUntil([] { return CatapultBall() != nullptr; }));
  const BallColor first = ColourOf(CatapultBall());
  EXPECT_TRUE(first == BallColor::yellow || first == BallColor::red)
      << "new balls come from the level's own colours";

  // Half a second gives the colour watch many frames in which it could wrongly recolour from an
  // empty list.
  RunSeconds(0.5f);
  EXPECT_TRUE(mainscript::colorsDict.empty()) << "the chicken is no colour";
  EXPECT_EQ(ColourOf(CatapultBall()), first);
}

TEST_F(BallColoursTest, TheColoursInPlayFollowTheFieldInChildOrder) {
  LoadLevel();
  engine.Step();
  // Stops the test before at() would throw on a missing key.
  ASSERT_EQ(mainscript::colorsDict.size(), 3u);
  EXPECT_EQ(mainscript::colorsDict.at(0), BallColor::blue);
  EXPECT_EQ(mainscript::colorsDict.at(1), BallColor::green);
  EXPECT_EQ(mainscript::colorsDict.at(2), BallColor::red);
}

}  // namespace
