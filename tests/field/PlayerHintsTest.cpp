// What a new player sees without being told: which balls are targets, the
// mission in words, and popups that never pile on one another.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "balls/ShotSceneFixture.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "scenes/PopupStack.h"

namespace {

class PlayerHintsTest : public ShotSceneFixture {
 protected:
  static bool BadgeShown(GameObject* b) {
    platform::Transform* badge = b ? b->transform().Find("TargetBadge") : nullptr;
    return badge && badge->gameObject().GetComponent<platform::SpriteRenderer>()->enabled;
  }
};

TEST_F(PlayerHintsTest, TopRowTargetsWearTheirStarUntilTheyPop) {
  PlayLevel(kSmallLevel);
  for (int column = 0; column < 11; ++column) {
    EXPECT_TRUE(BadgeShown(BallAt(0, column))) << "top-row ball " << column;
  }
  EXPECT_FALSE(BadgeShown(BallAt(1, 0))) << "the rows below are no targets";
  EXPECT_FALSE(BadgeShown(CatapultBall()));
  GameObject* target = BallAt(0, 10);
  Field().destroy(target);
  engine.Step();
  EXPECT_FALSE(BadgeShown(target)) << "a popped target's star flies off instead";
}

TEST_F(PlayerHintsTest, ThePicturePanelSaysTheMissionInWords) {
  LoadLevel(kSmallWheel);
  RunUntilPreTutorial();
  GameObject* line =
      CanvasChild("PreTutorial")->transform().Find("TargetDescription")
          ? &CanvasChild("PreTutorial")->transform().Find("TargetDescription")->gameObject()
          : nullptr;
  ASSERT_NE(line, nullptr);
  engine.Step();
  EXPECT_EQ(line->GetComponent<platform::Text>()->text(), "Rescue the chicken");
}

TEST_F(PlayerHintsTest, ScorePopupsAtOnePlaceStackInsteadOfPiling) {
  PlayLevel(kSmallLevel);
  for (int i = 0; i < 3; ++i) Field().PopupScore(50, {1, -5, 0});
  engine.Step();
  std::vector<float> heights;
  for (PopupStack* popup : engine.FindObjectsOfType<PopupStack>()) {
    heights.push_back(popup->transform().position().y);
  }
  ASSERT_EQ(heights.size(), 3u);
  std::sort(heights.begin(), heights.end());
  for (size_t i = 1; i < heights.size(); ++i) {
    EXPECT_GE(heights[i] - heights[i - 1], PopupStack::kRowHeight - 1e-4f);
  }
}

TEST_F(PlayerHintsTest, PraiseGivesWayWhenTheLevelEnds) {
  PlayLevel(kSmallLevel);
  Field().perfect->SetActive(true);
  engine.Step();
  ASSERT_TRUE(Field().perfect->activeSelf());
  SetState(GameState::Win);
  engine.Step();
  EXPECT_FALSE(Field().perfect->activeSelf()) << "the end banner stands alone";
}

}  // namespace
