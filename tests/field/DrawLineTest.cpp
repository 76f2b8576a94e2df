// The aim line: where its dots go, which hits end the first leg, when it
// shows nothing, and that it stays the 18 dots it was made with.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "field/DrawLine.h"
#include "field/LinePoint.h"
#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/SpritePixels.h"
#include "platform/SpriteRenderer.h"
#include "platform/headless/HeadlessBackend.h"
#include "play/mainscript.h"
#include "scenes/SceneUi.h"
#include "vocabulary/GameLayers.h"

namespace {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

constexpr float kHalfWidth = 4;

// A bare field: a camera, the aim at the origin and whatever a test adds.
class DrawLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // StopControl is static and outlives a test, so it is reset on both sides of each one.
    mainscript::StopControl = false;
    engine.RegisterScene("aim", 0, [] {
      CreateMainCamera(kHalfWidth, platform::Color::White());
      GameObject* aim = GameObject::Create("Aim");
      aim->AddComponent<platform::LineRenderer>()->enabled = false;
      // The aim makes its dots through this factory. Their name is what the test of the eighteen
      // dots counts by, and each needs a LinePoint to move and hide itself.
      aim->AddComponent<DrawLine>()->pointer = {
          "pointer", [] {
            GameObject* dot = GameObject::Create("pointer");
            dot->AddComponent<platform::SpriteRenderer>()->sprite = "aim_dot";
            dot->AddComponent<LinePoint>();
            return dot;
          }};
    });
    engine.LoadSceneNow("aim");
    // After this step the dots already exist, so a test can count objects before its first press
    // and expect no more later.
    engine.Step();
  }

  void TearDown() override {
    mainscript::StopControl = false;
    // The reader set by the tint test captures that test's local variables by reference, so it
    // must not stay behind for the next test.
    platform::SpritePixels::SetReader(nullptr);
  }

  static GameObject* AddBox(const std::string& name, int layer, Vec2 centre, Vec2 size) {
    GameObject* box = GameObject::Create(name);
    box->SetLayer(layer);
    box->transform().SetPosition({centre.x, centre.y, 0});
    box->AddComponent<platform::BoxCollider2D>()->SetSize(size);
    return box;
  }
  // A wall whose inner face is the vertical line x = face.
  static GameObject* AddWall(float face) {
    const float side = face < 0 ? -1.0f : 1.0f;
    // The box is 1 wide and its centre lies half a unit beyond the face: face 4 gives centre 4.5
    // and a box from 4 to 5, face -3 gives -3.5 and a box from -4 to -3.
    return AddBox("Wall", GameLayers::kBorder, {face + side * 0.5f, 0}, {1, 30});
  }
  static GameObject* AddBall(Vec2 centre) {
    GameObject* b = GameObject::Create("ball");
    b->SetLayer(GameLayers::kBall);
    b->transform().SetPosition({centre.x, centre.y, 0});
    b->AddComponent<platform::CircleCollider2D>()->SetRadius(0.3f);
    return b;
  }

  DrawLine& Aim() { return *engine.Find("Aim")->GetComponent<DrawLine>(); }

  // One step is enough for the waypoints. Tests that count visible dots step once more, so that
  // the dots' own step can hide the last one of each leg.
  void Press(Vec2 world) {
    backend.PressAtWorld(world);
    engine.Step();
  }
  void MoveTo(Vec2 world) {
    backend.MoveToWorld(world);
    engine.Step();
  }

  // Dots switched on, after the dots' own step has hidden each leg's last one.
  int ShownOf(const auto& dots) {
    int shown = 0;
    for (const auto& dot : dots) {
      // Hidden dots stay active objects with only their renderer off, so visibility is read from
      // the renderer. Empty entries are skipped.
      if (dot && dot->template GetComponent<platform::SpriteRenderer>()->enabled) ++shown;
    }
    return shown;
  }
  int ShownFirst() { return ShownOf(Aim().pointers); }
  int ShownSecond() { return ShownOf(Aim().pointers2); }

  platform::HeadlessBackend backend;
  platform::Engine engine{backend};
};

TEST_F(DrawLineTest, AWallFourUnitsAwayShowsFiveDotsThenTwoAlongTheMirror) {
  AddWall(4);
  Press({2, 0});
  EXPECT_FLOAT_EQ(DrawLine::waypoints[1].x, 4);
  EXPECT_NEAR(DrawLine::waypoints[1].y, 0, 1e-4);
  engine.Step();
  EXPECT_EQ(ShownFirst(), 5);
  EXPECT_EQ(ShownSecond(), 2);
  // The second leg runs back from the hit point along the mirrored direction.
  const LinePoint& beyond = *Aim().pointers2[1]->GetComponent<LinePoint>();
  // The second dot of the second leg starts half a unit back from the hit at x = 4, on the same
  // height because the wall was met head-on.
  EXPECT_NEAR(beyond.startPoint.x, 3.5f, 1e-3);
  EXPECT_NEAR(beyond.startPoint.y, 0, 1e-3);
}

TEST_F(DrawLineTest, ARoundShotTurnsOneRadiusInsideTheWallAndTheSecondLegMirrorsThere) {
  AddWall(3);
  Aim().shotRadius = 0.5f;
  Press({1, 1});
  // The aim runs along the diagonal from the origin. With the face at 3 and a radius of 0.5 the
  // centre turns at x = 2.5, and so at y = 2.5 too; mirroring flips only the x part of the
  // direction.
  EXPECT_NEAR(DrawLine::waypoints[1].x, 2.5f, 1e-4) << "the centre turns a radius before the face";
  EXPECT_NEAR(DrawLine::waypoints[1].y, 2.5f, 1e-4);
  const Vec2 second = (DrawLine::waypoints[2] - DrawLine::waypoints[1]).Normalized();
  EXPECT_NEAR(second.x, -std::sqrt(0.5f), 1e-4) << "the first leg's direction, mirrored";
  EXPECT_NEAR(second.y, std::sqrt(0.5f), 1e-4);
}

TEST_F(DrawLineTest, ABallCloserThanOneDotShowsNothing) {
  // The ball's radius is 0.3, so its near surface is at 0.8 - 0.3 = 0.5, where the first leg ends.
  AddBall({0, 0.8f});
  Press({0, 3});
  EXPECT_NEAR(DrawLine::waypoints[1].y, 0.5f, 1e-3);
  EXPECT_EQ(DrawLine::waypoints[2], DrawLine::waypoints[1]) << "a ball hit has no second leg";
  engine.Step();
  EXPECT_EQ(ShownFirst(), 0);
  EXPECT_EQ(ShownSecond(), 0);
}

TEST_F(DrawLineTest, TheBounceMirrorsInTheFirstFrameTheOtherWallIsHit) {
  AddWall(-3);
  AddWall(3);
  Press({-3, 3});
  EXPECT_GT(DrawLine::waypoints[2].x, 0) << "off the left wall the bounce heads right";
  EXPECT_FLOAT_EQ(Aim().addAngle, 0);
  // Straight from one wall to the other with a single step between, so an angle left over from the
  // left wall would show up here.
  MoveTo({3, 3});
  EXPECT_GT(DrawLine::waypoints[1].x, 0);
  EXPECT_FLOAT_EQ(Aim().addAngle, 180);
  // The second waypoint lies 100 units from the hit at (3, 3) along the mirrored diagonal, about
  // (-67.7, 73.7).
  EXPECT_NEAR(DrawLine::waypoints[2].x, 3 - 100 * std::sqrt(0.5f), 0.01f);
  EXPECT_NEAR(DrawLine::waypoints[2].y, 3 + 100 * std::sqrt(0.5f), 0.01f);
}

struct CrossedLine {
  const char* name;
  int layer;
  bool endsTheLeg;
};

class CrossedLineTest : public DrawLineTest, public ::testing::WithParamInterface<CrossedLine> {};

TEST_P(CrossedLineTest, OnlyARealWallEndsTheFirstLeg) {
  AddWall(5);
  // The crossed box is 0.1 wide around x = 2, so its near side is at 1.95. A leg that passes
  // through it goes on to the wall at 5.
  AddBox(GetParam().name, GetParam().layer, {2, 0}, {0.1f, 30});
  Press({3, 0});
  EXPECT_NEAR(DrawLine::waypoints[1].x, GetParam().endsTheLeg ? 1.95f : 5.0f, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CrossedLineTest,
    ::testing::Values(CrossedLine{"GameOverBorder", GameLayers::kBorder, false},
                      CrossedLine{"borderForRoundedLevels", GameLayers::kBorder, false},
                      CrossedLine{"AnyOtherWall", GameLayers::kBorder, true},
                      CrossedLine{"Pickup", GameLayers::kPickup, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(DrawLineTest, ACastThatMeetsNothingKeepsThePreviousWaypoints) {
  GameObject* wall = AddWall(4);
  Press({2, 0});
  const auto before = DrawLine::waypoints;
  // The wall has to be gone before the next step casts. The finger then moves to a new direction,
  // so a press that had merely stayed put cannot explain the unchanged waypoints.
  engine.DestroyImmediate(wall);
  MoveTo({2, 1});
  EXPECT_EQ(DrawLine::waypoints[1], before[1]);
  EXPECT_EQ(DrawLine::waypoints[2], before[2]);
  engine.Step();
  EXPECT_EQ(ShownFirst(), 5) << "the dots are laid along the old waypoints";
}

TEST_F(DrawLineTest, APressWhereTheLastTouchEndedShowsTheAim) {
  AddWall(4);
  Press({2, 0});
  backend.ReleaseAtWorld({2, 0});
  engine.Step();
  EXPECT_EQ(ShownFirst(), 0) << "the release hides the dots in the same frame";
  Press({2, 0});
  engine.Step();
  EXPECT_EQ(ShownFirst(), 5) << "a mouse clicked twice without moving";
  EXPECT_EQ(ShownSecond(), 2);
}

TEST_F(DrawLineTest, WhileControlIsStoppedTheDotsFreezeAsTheyWere) {
  AddWall(4);
  Press({2, 0});
  engine.Step();
  const Vec3 before = Aim().pointers[3]->transform().position();
  mainscript::StopControl = true;
  // The line to the new point climbs 3 for every 2 across. Dots laid along it would leave their
  // old height, while the tolerance leaves room for small movement.
  MoveTo({2, 3});
  EXPECT_EQ(ShownFirst(), 5);
  EXPECT_NEAR(Aim().pointers[3]->transform().position().y, before.y, 0.2f)
      << "not laid again towards the new point";
}

TEST_F(DrawLineTest, RestingFingerMarchesTheDotsTowardsTheNext) {
  AddWall(4);
  Press({2, 0});
  engine.Step();
  const float laid = Aim().pointers[1]->transform().position().x;
  engine.Step();
  const float later = Aim().pointers[1]->transform().position().x;
  EXPECT_GT(later, laid) << "each dot glides towards the place of the next";
  // The upper bound tells a glide from a jump: in one frame a dot moves less than the full
  // distance to the next one's place.
  EXPECT_LT(later, laid + DrawLine::kFirstLegSpacing);
}

TEST_F(DrawLineTest, AFingerBelowTheCatapultLineShowsNothing) {
  AddWall(4);
  engine.Find("Aim")->transform().SetPosition({0, -4.6f, 0});
  // Finger and aim are at the same height, so the line would run level into the wall. It is the
  // finger's height that hides the dots, and raising it to -1 brings them back.
  Press({2, -4.6f});
  engine.Step();
  EXPECT_EQ(ShownFirst(), 0) << "a release there would not shoot";
  MoveTo({2, -1});
  engine.Step();
  EXPECT_GT(ShownFirst(), 0);
}

TEST_F(DrawLineTest, TheEighteenDotsAreMadeOnceAndOnlyMoved) {
  AddWall(4);
  const size_t before = engine.ActiveObjects().size();
  Press({2, 0});
  // Twenty moves, from y = -2 to 2.75, each laying the dots anew; the object count must not grow
  // on any of them.
  for (float y = -2; y < 3; y += 0.25f) MoveTo({2, y});
  EXPECT_EQ(engine.ActiveObjects().size(), before);
  int dots = 0;
  for (GameObject* object : engine.ActiveObjects()) dots += object->name() == "pointer";
  EXPECT_EQ(dots, DrawLine::kFirstLegDots + DrawLine::kSecondLegDots);
}

TEST_F(DrawLineTest, WithoutACatapultBallTheDotsKeepTheirLastTint) {
  std::vector<Vec2> asked;
  platform::SpritePixels::SetReader([&](const std::string&, Vec2 uv) {
    asked.push_back(uv);
    // The reader would hand out half-transparent red, so a tint taken from it would show in `col`
    // as well as in the list of calls.
    return std::optional<platform::Color>(platform::Color{1, 0, 0, 0.5f});
  });
  AddWall(4);
  Press({2, 0});
  EXPECT_TRUE(asked.empty()) << "no catapult ball: nothing to read the tint from";
  EXPECT_EQ(Aim().col, (platform::Color{0, 0, 0, 0}));
}

}  // namespace
