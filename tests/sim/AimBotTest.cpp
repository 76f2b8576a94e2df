// The bot's choice on small hand-drawn fields, without running the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sim/AimBot.h"

namespace {

using platform::Vec2;

// The game's lattice and walls, near enough for the bot's geometry.
constexpr float kSpacingX = 0.67f;
constexpr float kSpacingY = 0.58f;
constexpr float kOddRowShift = 0.33f;
constexpr Vec2 kFirstCell{-3.515f, 4.64f};
constexpr Vec2 kCatapult{0, -4.6f};
constexpr float kWall = 3.52f;
// Enough rows to reach below the lowest height a shot can be released at.
constexpr int kRows = 15;
constexpr float kBallDiameter = 0.6f;

std::string ColourOf(char code) {
  static const std::map<char, std::string> kNames{{'b', "blue"},   {'g', "green"},
                                                  {'r', "red"},    {'v', "violet"},
                                                  {'y', "yellow"}, {'c', "chicken"}};
  const auto name = kNames.find(code);
  return name == kNames.end() ? std::string() : name->second;
}

Vec2 CentreOf(int row, int col) {
  const float shift = row % 2 == 1 ? kOddRowShift : 0;
  return {kFirstCell.x + kSpacingX * static_cast<float>(col) + shift,
          kFirstCell.y - kSpacingY * static_cast<float>(row)};
}

// One string per lattice row from the top, one letter per column: '.' free,
// b g r v y a ball of that colour, c the chicken. Rows not drawn are free.
AimBot::Field Drawn(const std::vector<std::string>& rows, const std::string& shot,
                    bool topStops = true) {
  AimBot::Field field;
  field.catapult = kCatapult;
  field.leftWall = -kWall;
  field.rightWall = kWall;
  field.topStops = topStops;
  field.shotColour = shot;
  for (int r = 0; r < kRows; ++r) {
    const std::string line = r < static_cast<int>(rows.size()) ? rows[r] : "";
    for (int c = 0; c < 11; ++c) {
      AimBot::Cell cell;
      cell.row = r;
      cell.col = c;
      cell.at = CentreOf(r, c);
      cell.colour = c < static_cast<int>(line.size()) ? ColourOf(line[c]) : "";
      cell.anchor = topStops ? r == 0 : cell.colour == "chicken";
      cell.target = topStops && r == 0;
      field.cells.push_back(cell);
    }
  }
  return field;
}

bool Neighbours(int rowA, int colA, int rowB, int colB) {
  return Vec2::Distance(CentreOf(rowA, colA), CentreOf(rowB, colB)) < AimBot::kNeighbourDistance;
}

float DistanceToRay(Vec2 point, Vec2 from, Vec2 through) {
  const Vec2 direction = (through - from).Normalized();
  const float along = std::max(0.0f, Vec2::Dot(point - from, direction));
  return Vec2::Distance(point, from + direction * along);
}

AimBot::Aim Choice(const AimBot::Field& field) {
  const std::optional<AimBot::Aim> aim = AimBot::Choose(field);
  EXPECT_TRUE(aim.has_value());
  return aim.value_or(AimBot::Aim{});
}

TEST(AimBot, JoinsTheBiggerGroupOfItsColour) {
  // A red pair hangs on the left and a single red on the right, under a blue
  // ceiling; joining the pair pops three, joining the single only pairs it.
  const AimBot::Field field = Drawn({"bbbbbbbbbbb",  //
                                     "..r.....r..",  //
                                     "..r........"},
                                    "red");
  const AimBot::Aim aim = Choice(field);
  EXPECT_TRUE(Neighbours(aim.row, aim.col, 1, 2) || Neighbours(aim.row, aim.col, 2, 2))
      << "aimed at cell " << aim.row << "," << aim.col;
}

TEST(AimBot, NeverAimsAtACellBehindAWallOfBalls) {
  // The red pair could pop, but a full row of yellow under it closes every
  // straight and banked way in; the free cells below that row are open.
  const AimBot::Field field = Drawn({"bbbbbbbbbbb",  //
                                     "....rr.....",  //
                                     "yyyyyyyyyyy"},
                                    "red");
  const AimBot::Aim aim = Choice(field);
  EXPECT_GE(aim.row, 3) << "aimed at cell " << aim.row << "," << aim.col;
}

TEST(AimBot, BanksOffAWallWhenBallsBlockTheWayUp) {
  // A yellow plug floats right above the catapult; the red pair at the top can
  // only be reached off a wall.
  std::vector<std::string> rows(10, "...........");
  rows[0] = ".....rr....";
  rows[9] = "....yyy....";
  const AimBot::Field field = Drawn(rows, "red");
  const AimBot::Aim aim = Choice(field);
  EXPECT_TRUE(aim.bounce);
  EXPECT_FLOAT_EQ(std::abs(aim.point.x), kWall);
  EXPECT_TRUE(Neighbours(aim.row, aim.col, 0, 5) || Neighbours(aim.row, aim.col, 0, 6))
      << "aimed at cell " << aim.row << "," << aim.col;
}

TEST(AimBot, AimsToTouchABallBesideALoneCellOnAWheel) {
  // A wheel has no top edge to stop a shot: aimed at the centre of the cell
  // beside a lone pair, the ball would pass the pair and fly on.
  std::vector<std::string> rows(6, "...........");
  rows[4] = ".....crr...";
  const AimBot::Field field = Drawn(rows, "red", false);
  const AimBot::Aim aim = Choice(field);
  ASSERT_FALSE(aim.bounce);
  const bool touches = std::any_of(field.cells.begin(), field.cells.end(), [&](const auto& cell) {
    return !cell.colour.empty() && DistanceToRay(cell.at, kCatapult, aim.point) < kBallDiameter;
  });
  EXPECT_TRUE(touches) << "the shot at " << aim.point.x << "," << aim.point.y << " touches nothing";
}

TEST(AimBot, AimsUnderTheTopEdgeWhenNoBallIsLeftToTouch) {
  const AimBot::Field field = Drawn({}, "blue");
  const AimBot::Aim aim = Choice(field);
  EXPECT_EQ(aim.row, 0);
}

}  // namespace
