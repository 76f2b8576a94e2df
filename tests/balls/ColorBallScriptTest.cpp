/*
 * Checks how a ball's remembered colour, sprite and tag follow SetColor, and how far down a ball
 * may drop before it is removed. The balls come from the game's ball template and live in a
 * headless engine that is built anew for each test.
 */
#include <gtest/gtest.h>

#include "balls/ColorBallScript.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/headless/HeadlessBackend.h"
#include "scenes/GameTemplates.h"

using platform::GameObject;
using platform::Ref;

namespace {

class ColorBallScriptTest : public ::testing::Test {
 protected:
  GameObject* MakeBall() { return platform::Instantiate(GameTemplates::Ball()); }
  static const std::string& Look(GameObject* b) {
    return b->GetComponent<platform::SpriteRenderer>()->sprite;
  }

  platform::HeadlessBackend backend;
  platform::Engine engine{backend};
};

TEST_F(ColorBallScriptTest, AColourWithoutALookChangesOnlyTheRememberedColour) {
  GameObject* b = MakeBall();
  auto* colour = b->GetComponent<ColorBallScript>();
  colour->SetColor(BallColor::red);
  ASSERT_EQ(Look(b), "ball_red");
  ASSERT_EQ(b->tag(), "red");

  // With two looks left, violet finds no sprite: mainColor changes, while the sprite and tag stay
  // as red set them.
  colour->sprites = {"ball_red", "ball_blue"};
  colour->SetColor(BallColor::violet);
  EXPECT_EQ(colour->mainColor, BallColor::violet);
  EXPECT_EQ(Look(b), "ball_red");
  EXPECT_EQ(b->tag(), "red");

  colour->SetColor(int32_t{1});  // by index: the look only
  EXPECT_EQ(Look(b), "ball_blue");
  EXPECT_EQ(b->tag(), "red");
}

TEST_F(ColorBallScriptTest, AFallenBallVanishesAtMinusSixteen) {
  struct Case {
    float y;
    bool parented;
    bool gone;
  };
  GameObject* container = GameObject::Create("-Ball");
  // The limit itself counts as fallen and -15.9 does not; a ball with a parent stays even at -20.
  for (const Case& c :
       {Case{-16.0f, false, true}, Case{-15.9f, false, false}, Case{-20.0f, true, false}}) {
    SCOPED_TRACE(c.y);
    GameObject* b = MakeBall();
    if (c.parented) b->transform().SetParent(&container->transform());
    b->transform().SetPosition({0, c.y, 0});
    // Taken before the step, because the raw pointer would dangle if the ball goes; the Ref then
    // equals nullptr.
    Ref<GameObject> handle = b;
    engine.Step();
    EXPECT_EQ(handle == nullptr, c.gone);
  }
}

}  // namespace
