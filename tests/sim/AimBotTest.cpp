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

// The special balls: the bot sees their tag and what they do.
struct Special {
  const char* tag;
  AimBot::Kind kind;
};
const std::map<char, Special> kSpecials{{'R', {"rainbow", AimBot::Kind::Rainbow}},
                                        {'L', {"light", AimBot::Kind::Light}},
                                        {'H', {"black_hole", AimBot::Kind::BlackHole}},
                                        {'A', {"animal", AimBot::Kind::Animal}},
                                        {'E', {"empty", AimBot::Kind::Other}}};

Vec2 CentreOf(int row, int col) {
  const float shift = row % 2 == 1 ? kOddRowShift : 0;
  return {kFirstCell.x + kSpacingX * static_cast<float>(col) + shift,
          kFirstCell.y - kSpacingY * static_cast<float>(row)};
}

// One string per lattice row from the top, one letter per column: '.' free,
// b g r v y a ball of that colour, c the chicken, R L H A E a rainbow, light,
// black hole, animal or stone. Rows not drawn are free.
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
      const char code = c < static_cast<int>(line.size()) ? line[c] : '.';
      cell.colour = ColourOf(code);
      if (const auto special = kSpecials.find(code); special != kSpecials.end()) {
        cell.colour = special->second.tag;
        cell.kind = special->second.kind;
      }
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

// ---------------------------------------------------------------------------
// Special balls: the bot goes for them when that pays.

struct SpecialCase {
  const char* name;
  std::vector<std::string> rows;
  const char* shot;
  // The shot should land beside one of these two cells.
  int row;
  int col;
  int otherRow;
  int otherCol;
};

class AimBotSpecials : public ::testing::TestWithParam<SpecialCase> {};

TEST_P(AimBotSpecials, LandsBesideTheBallThatPays) {
  const SpecialCase& c = GetParam();
  const AimBot::Aim aim = Choice(Drawn(c.rows, c.shot));
  EXPECT_TRUE(Neighbours(aim.row, aim.col, c.row, c.col) ||
              Neighbours(aim.row, aim.col, c.otherRow, c.otherCol))
      << "aimed at cell " << aim.row << "," << aim.col;
}

INSTANTIATE_TEST_SUITE_P(
    Fields, AimBotSpecials,
    ::testing::Values(
        // No red anywhere: touching the light drops its whole row; every
        // other free cell of the same height would pop nothing.
        SpecialCase{"ALightWithNoGroupToJoin",
                    {"bbbbbbbbbbb", "gvgvgvgvgLg", "...yyyy...."},
                    "red",
                    1,
                    9,
                    1,
                    9},
        // A lone red on the left pairs at best; the red beside a rainbow pops three.
        SpecialCase{"ARainbowCompletesAGroup", {"bbbbbbbbbbb", "..r......Rr"}, "red", 1, 9, 1, 10},
        // The left pair drops three stones, the right one two animals, which is what counts.
        SpecialCase{"APairThatDropsAnimals",
                    {"bbbbbbbbbbb", ".gg.....gg.", ".EEE....AA."},
                    "green",
                    1,
                    8,
                    1,
                    9}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
