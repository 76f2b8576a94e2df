/*
 * Sends a grid ball to a nearby point through its bouncer in three game states and looks at where
 * it is after one frame and after thirty more.
 */
#include <gtest/gtest.h>

#include "balls/bouncer.h"
#include "play/GameSceneFixture.h"

using platform::GameObject;
using platform::Vec3;

namespace {

class bouncerTest : public GameSceneFixture {};

TEST_F(bouncerTest, BounceToGlidesInPlayJumpsInAWinAndStaysPutOtherwise) {
  struct Case {
    GameState state;
    bool thereAfterOneFrame;
    bool thereInTheEnd;
  };
  const Case cases[] = {{GameState::Playing, false, true},
                        {GameState::Win, true, true},
                        {GameState::GameOver, false, false}};
  // The level is opened anew for each state, so no ball starts from where the last case left it.
  for (const Case& c : cases) {
    SCOPED_TRACE(GameStateName(c.state));
    OpenLevel(
        "MODE 0\nSIZE 11/70\nLIMIT 0/25\nCOLOR LIMIT 2\nSTARS 1/2/3\n1 3 1 3 1 3 1 3 1 3 1\n");
    SetState(c.state);
    GameObject* b = GridBalls().front();
    const Vec3 target = b->transform().position() + Vec3{0.33f, -0.58f, 0};
    b->GetComponent<bouncer>()->bounceTo(target);

    engine.Step();
    EXPECT_EQ(Vec3::Distance(b->transform().position(), target) < 1e-3f, c.thereAfterOneFrame);
    engine.RunFrames(30);
    EXPECT_EQ(Vec3::Distance(b->transform().position(), target) < 1e-3f, c.thereInTheEnd);
    // The target is stored even in GameOver, where the ball does not go there.
    EXPECT_EQ(b->GetComponent<bouncer>()->targetPrepare, target);
  }
}

}  // namespace
