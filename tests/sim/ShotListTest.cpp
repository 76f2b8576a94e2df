/*
 * Checks how ShotList::Parse turns a line of text into shots, or refuses it. Two tables drive the
 * parameterised tests: good lists are compared with the exact shots expected, bad lists with the
 * piece of text the error must quote. A last test pins the shot number in the message. Nothing
 * here fires a shot, so whether a cell exists on a given level is not covered.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "sim/ShotList.h"

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay
// outside the unnamed namespace below. Cells print in the syntax the parser reads, such as
// cell:4,10.
void PrintTo(const Shot& shot, std::ostream* out) {
  if (shot.kind == Shot::Kind::Cell) {
    *out << "cell:" << shot.row << "," << shot.col;
  } else {
    *out << shot.point.x << "," << shot.point.y;
  }
  if (shot.boost) *out << " after boost " << static_cast<int>(*shot.boost);
}

Shot Boosted(Shot shot, BoostType boost) {
  shot.boost = boost;
  return shot;
}

namespace {

struct GoodList {
  const char* name;
  const char* text;
  std::vector<Shot> shots;
};

class ShotListReads : public ::testing::TestWithParam<GoodList> {};

// Whole vectors are compared, so a lost, extra or swapped shot fails too.
TEST_P(ShotListReads, EveryShotInOrder) {
  std::string error;
  const auto shots = ShotList::Parse(GetParam().text, error);
  // Stops here on a refusal, since the next line dereferences the optional.
  ASSERT_TRUE(shots.has_value()) << error;
  EXPECT_EQ(*shots, GetParam().shots);
}

// Empty or blank text is a valid list of no shots, not an error. In the boost case the middle
// shot, 0,3, must come back with no boost.
INSTANTIATE_TEST_SUITE_P(
    Lists, ShotListReads,
    ::testing::Values(
        GoodList{"Empty", "", {}}, GoodList{"OnlyBlanks", " \t \n", {}},
        GoodList{"OnePoint", "0.5,3", {Shot::AtPoint({0.5f, 3})}},
        GoodList{"NegativeAndIntegerPoint", "-2.25,-1", {Shot::AtPoint({-2.25f, -1})}},
        GoodList{"OneCell", "cell:4,10", {Shot::AtCell(4, 10)}},
        GoodList{"MixedInOrder",
                 "cell:0,0 1.5,2 cell:12,3",
                 {Shot::AtCell(0, 0), Shot::AtPoint({1.5f, 2}), Shot::AtCell(12, 3)}},
        GoodList{"BoostsGoWithTheNextShotOnly",
                 "--boost fire cell:1,2 0,3 --boost color 1,1",
                 {Boosted(Shot::AtCell(1, 2), BoostType::FireBallBoost), Shot::AtPoint({0, 3}),
                  Boosted(Shot::AtPoint({1, 1}), BoostType::ColorBallBoost)}},
        GoodList{"BlanksAroundAndBetween",
                 "  1,2\t\tcell:3,4 \n",
                 {Shot::AtPoint({1, 2}), Shot::AtCell(3, 4)}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct BadList {
  const char* name;
  const char* text;
  // The token the message must quote, so the user finds the mistake.
  const char* culprit;
};

class ShotListRefuses : public ::testing::TestWithParam<BadList> {};

TEST_P(ShotListRefuses, WithOneLineNamingTheShot) {
  std::string error;
  EXPECT_FALSE(ShotList::Parse(GetParam().text, error).has_value());
  // The quotes are part of the search: for the list "1", a bare 1 would also be found in "shot 1".
  EXPECT_NE(error.find(std::string("\"") + GetParam().culprit + "\""), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// Column 11 is refused while the good lists accept 10, which fixes the last column.
INSTANTIATE_TEST_SUITE_P(
    Lists, ShotListRefuses,
    ::testing::Values(
        BadList{"SingleNumber", "1", "1"}, BadList{"ThreeNumbers", "1,2,3", "1,2,3"},
        BadList{"CommaSeparatedShots", "1,2,3,4", "1,2,3,4"}, BadList{"MissingY", "1,", "1,"},
        BadList{"MissingX", ",1", ",1"}, BadList{"Words", "left,up", "left,up"},
        BadList{"TrailingJunk", "1,2x", "1,2x"}, BadList{"NotANumber", "nan,1", "nan,1"},
        BadList{"Infinite", "1,inf", "1,inf"}, BadList{"CellWithoutColumn", "cell:3", "cell:3"},
        BadList{"CellEmpty", "cell:", "cell:"},
        BadList{"CellNegativeRow", "cell:-1,2", "cell:-1,2"},
        BadList{"CellPastLastColumn", "cell:2,11", "cell:2,11"},
        BadList{"CellFractional", "cell:1.5,2", "cell:1.5,2"},
        BadList{"CellWrongCase", "Cell:1,2", "Cell:1,2"},
        BadList{"BadShotAfterGoodOnes", "1,2 cell:0,0 oops", "oops"},
        BadList{"UnknownBoost", "--boost ice 1,2", "--boost ice"},
        BadList{"BoostWithNoShotAfterIt", "1,2 --boost fire", "--boost fire"},
        BadList{"BoostWithNothingAfterIt", "1,2 --boost", "--boost"},
        BadList{"TwoBoostsForOneShot", "--boost fire --boost color 1,2", "--boost color"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Two good shots come first, so counting from zero would say "shot 2" and fail.
TEST(ShotListMessage, CountsTheShotFromOne) {
  std::string error;
  ShotList::Parse("1,2 3,4 five", error);
  EXPECT_NE(error.find("shot 3"), std::string::npos) << error;
}

}  // namespace
