// A finger where letting go fires nothing dims the catapult ball; it comes back
// to its own colour where a release shoots, and never flies dimmed.
#include <gtest/gtest.h>

#include "balls/ShotSceneFixture.h"
#include "field/CatapultBallCue.h"
#include "platform/SpriteRenderer.h"

namespace {

// Below the catapult's line, and well above it.
constexpr platform::Vec2 kDeadZone{1.5f, -3.0f};
constexpr platform::Vec2 kAimUp{1.0f, 2.0f};
// A quarter of a second: longer than the ease either way.
constexpr int kEaseFrames = 15;
constexpr float kNear = 1e-3f;

class CatapultBallCueTest : public ShotSceneFixture {
 protected:
  static platform::Color ColourOf(const GameObject& b) {
    return b.GetComponent<platform::SpriteRenderer>()->color;
  }
  static void ExpectFullColour(const GameObject& b) {
    EXPECT_EQ(ColourOf(b), platform::Color::White()) << b.name();
  }
  void Hold(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step();
  }
};

TEST_F(CatapultBallCueTest, TheBallDimsBelowTheLineAndComesBackAboveIt) {
  PlayLevel(kOneTopRow);
  GameObject* ready = CatapultBall();
  const Vec3 restingAt = ready->transform().position();

  backend.PressAtWorld(kDeadZone);
  Hold(kEaseFrames);
  const platform::Color dimmed = ColourOf(*ready);
  EXPECT_NEAR(dimmed.r, CatapultBallCue::kDimmedBrightness, kNear);
  EXPECT_NEAR(dimmed.a, CatapultBallCue::kDimmedAlpha, kNear);
  EXPECT_EQ(ready->transform().position(), restingAt) << "the launch point does not move";

  backend.MoveToWorld(kAimUp);
  Hold(kEaseFrames);
  ExpectFullColour(*ready);
}

TEST_F(CatapultBallCueTest, LettingGoInTheDeadZoneFiresNothingAndTheBallBrightensAgain) {
  PlayLevel(kOneTopRow);
  GameObject* ready = CatapultBall();
  backend.PressAtWorld(kDeadZone);
  Hold(kEaseFrames);
  backend.ReleaseAtWorld(kDeadZone);
  Hold(kEaseFrames);
  EXPECT_FALSE(ready->GetComponent<ball>()->launched);
  EXPECT_EQ(CatapultBall(), ready);
  ExpectFullColour(*ready);
}

TEST_F(CatapultBallCueTest, ABallShotStraightAfterTheDeadZoneFliesInItsOwnColour) {
  PlayLevel(kOneTopRow);
  GameObject* shot = CatapultBall();
  backend.PressAtWorld(kDeadZone);
  Hold(kEaseFrames);
  // The finger jumps up and lets go in one frame, before any ease could run.
  backend.ReleaseAtWorld(kAimUp);
  engine.Step();
  ASSERT_TRUE(shot->GetComponent<ball>()->launched) << "the release above the line shoots";
  ExpectFullColour(*shot);
  ASSERT_TRUE(WaitForReadyBall());
  ExpectFullColour(*CatapultBall());
}

}  // namespace
