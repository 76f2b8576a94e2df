// What a new player sees without being told: which balls are targets, the
// mission in words, and popups that never pile on one another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "balls/ShotSceneFixture.h"
#include "field/DrawLine.h"
#include "platform/SpritePixels.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "scenes/PopupStack.h"

namespace {

// Plays or loads a level and reads the hints straight from the scene: star badges on balls, the
// goal text, score labels, the praise picture and the colour of the aiming dots. Most steps are a
// change followed by one engine step, after which the objects show the result. Two tests replace
// the static reader of SpritePixels before the level loads and take it out again at the end,
// because it would outlast the test.
class PlayerHintsTest : public ShotSceneFixture {
 protected:
  // A missing ball or a ball without a badge counts as not shown, so the caller needs no check of
  // its own. The badge may exist and be hidden, hence the look at the renderer's enabled flag.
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
  // The lookup yields null when the text is missing, so the assertion below reports it instead of
  // the test reading through a null pointer.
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
  // The search promises no order by height, so the heights are sorted before neighbours are
  // compared. The 1e-4 below allows for float rounding in the gap.
  std::sort(heights.begin(), heights.end());
  for (size_t i = 1; i < heights.size(); ++i) {
    EXPECT_GE(heights[i] - heights[i - 1], PopupStack::kRowHeight - 1e-4f);
  }
}

TEST_F(PlayerHintsTest, AScorePopupTakesThePlaceAnEarlierOneFloatedAwayFrom) {
  PlayLevel(kSmallLevel);
  Field().PopupScore(50, {1, -5, 0});
  engine.Step();
  std::vector<PopupStack*> first = engine.FindObjectsOfType<PopupStack>();
  ASSERT_EQ(first.size(), 1u);
  const float start = first[0]->transform().position().y;
  // Half a second: the first label's text has risen more than a row meanwhile.
  engine.RunFrames(30);
  Field().PopupScore(50, {1, -5, 0});
  engine.Step();
  std::vector<PopupStack*> both = engine.FindObjectsOfType<PopupStack>();
  ASSERT_EQ(both.size(), 2u);
  // The new label may stand on either side of the old one in the list, so it is picked out as the
  // one that is not first[0].
  PopupStack* second = both[0] == first[0] ? both[1] : both[0];
  EXPECT_FLOAT_EQ(second->transform().position().y, start);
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

TEST_F(PlayerHintsTest, ALiftOutsideThePictureFiresNothing) {
  PlayLevel(kSmallLevel);
  // Left of the picture, as in the bars beside a letterboxed field.
  const Vec2 bar{-5, 400};
  // Press and release each get a step of their own, so the engine sees a full tap and not both
  // changes in one frame.
  backend.PressAt(bar);
  engine.Step();
  backend.ReleaseAt(bar);
  engine.Step();
  EXPECT_FALSE(Ready().setTarget);
  EXPECT_EQ(FieldStats::shots, 0);
}

TEST_F(PlayerHintsTest, TheDotsTakeTheCatapultBallsColour) {
  // The reader answers green at half opacity for one point of a ball picture and opaque white for
  // everything else. A dot colour of full green therefore shows both where the picture was read
  // and that the alpha was raised to 1.
  platform::SpritePixels::SetReader([](const std::string& sprite, Vec2 uv) {
    // Only the catapult ball's body, read where the aim reads it, is green.
    const bool body = uv == DrawLine::kTintSample && sprite.starts_with("ball_");
    return std::optional<platform::Color>(body ? platform::Color{0, 1, 0, 0.5f}
                                               : platform::Color{1, 1, 1, 1});
  });
  PlayLevel(kSmallLevel);
  backend.PressAtWorld({1, 2});
  engine.Step();
  const DrawLine& aim = *Find("Aim")->GetComponent<DrawLine>();
  EXPECT_EQ(aim.col, (platform::Color{0, 1, 0, 1})) << "read at one point, made opaque";
  EXPECT_EQ(aim.pointers[1]->GetComponent<platform::SpriteRenderer>()->color, aim.col);
  platform::SpritePixels::SetReader(nullptr);
}

TEST_F(PlayerHintsTest, TheCatapultBallsPictureIsGotReadyBeforeTheFingerLands) {
  std::vector<std::string> prepared;
  std::vector<std::string> readAfterPrepare;
  platform::SpritePixels::SetReader(
      [&](const std::string& sprite, Vec2) {
        // A read is noted only if its picture had been prepared before, so reading first and
        // preparing later would leave the list empty.
        if (std::find(prepared.begin(), prepared.end(), sprite) != prepared.end()) {
          readAfterPrepare.push_back(sprite);
        }
        return std::optional<platform::Color>(platform::Color{0, 1, 0, 1});
      },
      [&](const std::string& sprite) { prepared.push_back(sprite); });
  PlayLevel(kSmallLevel);
  // Ten further frames with the same ball waiting would show up as extra entries if the picture
  // were prepared on each frame.
  for (int i = 0; i < 10; ++i) engine.Step();
  ASSERT_EQ(prepared.size(), 1u) << "the ready ball's picture, once, not every frame";
  EXPECT_TRUE(prepared[0].starts_with("ball_"));
  backend.PressAtWorld({1, 2});
  engine.Step();
  EXPECT_EQ(readAfterPrepare, prepared) << "the press reads the picture got ready";
  // Both callbacks refer to the local vectors, so they must be removed before those go out of
  // scope.
  platform::SpritePixels::SetReader(nullptr);
}

}  // namespace
