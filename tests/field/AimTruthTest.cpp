// The aim line tells the truth: the first leg ends where the real shot first
// touches the ball it was aimed at or turns at the wall, and a banked shot
// comes to rest on the line of the second leg.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "balls/ShotSceneFixture.h"
#include "field/DrawLine.h"
#include "scenes/GameTemplates.h"

namespace {

// Where the first leg ends: on a side wall, or on a ball of the top row.
enum class Meets { LeftWall, RightWall, Ball };

struct AimCase {
  const char* name;
  // The touch point; none for a ball: aim at the centre of that top-row column.
  platform::Vec2 touch;
  int column;
  Meets meets;
  // How far the real touch may lie from the first leg's end: the cast is a
  // thin line from the ball's centre, which turns a radius before the wall.
  float touchTolerance;
};

constexpr float kWallFace = 3.86f;
constexpr float kShotRadius = GameTemplates::kBallCircleRadius;

class AimTruthTest : public ShotSceneFixture, public ::testing::WithParamInterface<AimCase> {
 protected:
  // The shot's centre frame by frame until it bounces or stops.
  std::vector<Vec2> FlyAndRecord(GameObject* shot) {
    platform::Ref<GameObject> watched = shot;
    std::vector<Vec2> path{shot->transform().position().xy()};
    for (int i = 0; i < 240 && watched; ++i) {
      engine.Step();
      if (!watched) break;
      const Vec2 at = watched->transform().position().xy();
      if (at != path.back()) path.push_back(at);
      const ball& b = *watched->GetComponent<ball>();
      if (b.stopedBall || !b.setTarget) break;
      if (path.size() >= 3) {
        const float before = path[path.size() - 2].x - path[path.size() - 3].x;
        const float now = path.back().x - path[path.size() - 2].x;
        if (before * now < 0) break;
      }
    }
    return path;
  }

  // The last straight run before the shot turned or stopped, as two points.
  static std::pair<Vec2, Vec2> IncomingRun(const std::vector<Vec2>& path) {
    // From index 2 on: the first step is the launch from rest.
    for (size_t j = 3; j < path.size(); ++j) {
      const Vec2 before = (path[j - 1] - path[j - 2]).Normalized();
      const Vec2 now = (path[j] - path[j - 1]).Normalized();
      if (Vec2::Dot(before, now) < std::cos(5 * platform::kPi / 180)) {
        return {path[j - 2], path[j - 1]};
      }
    }
    return {path[path.size() - 2], path.back()};
  }

  // Where the run's line reaches the vertical line x = lineX.
  static Vec2 AtX(std::pair<Vec2, Vec2> run, float lineX) {
    const auto [a, b] = run;
    const float t = (lineX - a.x) / (b.x - a.x);
    return {lineX, a.y + (b.y - a.y) * t};
  }

  // Where the run first brings the shot to the ball at `centre`, or where it
  // stopped short of it; the touch is on that ball's surface.
  static Vec2 BallTouch(std::pair<Vec2, Vec2> run, Vec2 stop, Vec2 centre) {
    const auto [a, b] = run;
    const Vec2 d = b - a;
    const Vec2 f = a - centre;
    const float touching = 2 * kShotRadius;
    const float A = Vec2::Dot(d, d);
    const float B = 2 * Vec2::Dot(f, d);
    const float C = Vec2::Dot(f, f) - touching * touching;
    const float disc = B * B - 4 * A * C;
    Vec2 shotCentre = stop;
    if (A > 0 && disc >= 0) {
      const float t = (-B - std::sqrt(disc)) / (2 * A);
      if (t >= 0 && Vec2::Distance(a + d * t, a) < Vec2::Distance(stop, a)) shotCentre = a + d * t;
    }
    return centre + (shotCentre - centre).Normalized() * kShotRadius;
  }
};

TEST_P(AimTruthTest, TheFirstLegEndsWhereTheShotFirstTouches) {
  const AimCase& c = GetParam();
  PlayLevel(kOneTopRow);
  const Vec2 target = c.meets == Meets::Ball ? CellPos(0, c.column).xy() : Vec2{};
  const bool atTheCentre = c.meets == Meets::Ball && c.touch == Vec2{};
  const Vec2 touch = atTheCentre ? target : c.touch;
  backend.PressAtWorld(touch);
  engine.Step();
  engine.Step();
  const Vec2 legEnd = DrawLine::waypoints[1];
  GameObject* shot = CatapultBall();
  backend.ReleaseAtWorld(touch);
  const std::vector<Vec2> path = FlyAndRecord(shot);
  ASSERT_GE(path.size(), 3u) << "the shot never flew";

  const std::pair<Vec2, Vec2> run = IncomingRun(path);
  // The path the dots show is the path of the shot's centre, which turns one
  // radius inside the wall's face ...
  Vec2 centreLine{};
  // ... where the round shot touches the wall.
  Vec2 touchPoint{};
  if (c.meets == Meets::Ball) {
    centreLine = touchPoint = BallTouch(run, path.back(), target);
  } else {
    const float face = c.meets == Meets::LeftWall ? -kWallFace : kWallFace;
    const float side = face < 0 ? -1.0f : 1.0f;
    centreLine = AtX(run, face - side * kShotRadius);
    touchPoint = {face, centreLine.y};
  }
  const float centreMiss = Vec2::Distance(legEnd, centreLine);
  const float touchMiss = Vec2::Distance(legEnd, touchPoint);
  std::printf(
      "[ aim ] %-18s leg end (%.3f, %.3f)  centre line (%.3f, %.3f) %.3f  touch (%.3f, %.3f) "
      "%.3f\n",
      c.name, legEnd.x, legEnd.y, centreLine.x, centreLine.y, centreMiss, touchPoint.x,
      touchPoint.y, touchMiss);
  EXPECT_LE(centreMiss, 0.1f) << "the shot does not fly where the dots point";
  EXPECT_LE(touchMiss, c.touchTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Angles, AimTruthTest,
    ::testing::Values(AimCase{"StraightUp", {0, 2}, 5, Meets::Ball, 0.1f},
                      AimCase{"AtTheMiddleBall", {}, 5, Meets::Ball, 0.1f},
                      AimCase{"AtABallOnTheRight", {}, 8, Meets::Ball, 0.1f},
                      AimCase{"AtABallOnTheLeft", {}, 1, Meets::Ball, 0.1f},
                      AimCase{"ShallowLeft", {-3.8f, -1.4f}, 0, Meets::LeftWall, 0.35f},
                      AimCase{"ShallowRight", {3.8f, -1.4f}, 0, Meets::RightWall, 0.35f},
                      AimCase{"SteepLeft", {-2.5f, 0}, 0, Meets::LeftWall, 0.65f},
                      AimCase{"SteepRight", {2.5f, 0}, 0, Meets::RightWall, 0.65f}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct BankCase {
  const char* name;
  platform::Vec2 touch;
};

class BankedShotTest : public ShotSceneFixture, public ::testing::WithParamInterface<BankCase> {};

TEST_P(BankedShotTest, TheShotComesToRestWhereTheSecondLegPoints) {
  PlayLevel(kOneTopRow);
  const Vec2 touch = GetParam().touch;
  backend.PressAtWorld(touch);
  engine.Step();
  engine.Step();
  const Vec2 turn = DrawLine::waypoints[1];
  const Vec2 along = (DrawLine::waypoints[2] - turn).Normalized();
  ASSERT_GT(std::abs(turn.x), 3) << "the first leg does not end on a wall";
  GameObject* shot = CatapultBall();
  backend.ReleaseAtWorld(touch);
  engine.Step();
  ASSERT_TRUE(shot->GetComponent<ball>()->setTarget) << "the shot never flew";
  // The shot's centre frame by frame until it stops on the grid.
  platform::Ref<GameObject> watched = shot;
  std::vector<Vec2> path;
  for (int i = 0; i < 240 && watched && watched->GetComponent<ball>()->setTarget; ++i) {
    path.push_back(watched->transform().position().xy());
    engine.Step();
  }
  ASSERT_TRUE(watched && !watched->GetComponent<ball>()->setTarget) << "the shot never stopped";
  // Where it met the grid: its last place in free flight (in the frame of the
  // stop the touched ball has already pushed it back).
  const Vec2 rest = path.back();
  const Vec2 fromTurn = rest - turn;
  const float off = std::abs(fromTurn.x * along.y - fromTurn.y * along.x);
  std::printf("[ bank ] %-12s turn (%.3f, %.3f)  rest (%.3f, %.3f)  off the second leg %.3f\n",
              GetParam().name, turn.x, turn.y, rest.x, rest.y, off);
  EXPECT_GT(Vec2::Dot(fromTurn, along), 0) << "the shot rests behind the bounce";
  EXPECT_LE(off, 0.1f) << "the shot does not land where the second leg points";
}

INSTANTIATE_TEST_SUITE_P(
    Walls, BankedShotTest,
    ::testing::Values(BankCase{"SteepLeft", {-2.0f, 0}}, BankCase{"SteepRight", {2.0f, 0}},
                      BankCase{"Left", {-2.5f, 0}}, BankCase{"Right", {2.5f, 0}},
                      BankCase{"FlatterLeft", {-3.0f, 0.5f}},
                      BankCase{"FlatterRight", {3.0f, 0.5f}}, BankCase{"LowLeft", {-3.5f, -0.5f}},
                      BankCase{"LowRight", {3.5f, -0.5f}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
