/*
 * Checks that the letters for special balls give the same cell codes in three level formats, and
 * that the text reader refuses animals and stones placed where a level could not be won. For the
 * first part, each parameter pairs a loader function with the map index where its cell under test
 * lands, so one test body serves the level text, the key-value form and the XML form. The fixture
 * collects log lines, because the latter two report a bad cell through the log, while the text
 * reader returns an error. The later suites use the text reader alone and compare its target total
 * or its message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelDataFixture.h"
#include "levels/LevelData.h"
#include "levels/LevelTextReader.h"
#include "levels/SpecialCells.h"
#include "platform/Log.h"

namespace {

// Each form gets one row: a blue ball, then the cell under test (the text
// form under a top row, where an animal could never fall, and beside the
// level's one animal).
std::string TextForm(const std::string& cell) {
  return "MODE 2\nTARGETS 1\nSIZE 11/2\nSTARS 1/2/3\n1 1\n1 " + cell + " A\n";
}
std::string KeyValueForm(const std::string& cell) { return "GM=2\ndata=\n1," + cell + "\n"; }
std::string XmlForm(const std::string& cell) {
  return "<map><property name=\"GM\" value=\"2\"/><tile gid=\"1\"/><tile gid=\"" + cell +
         "\"/></map>";
}

class SpecialCellsTest : public LevelDataFixture {
 protected:
  void SetUp() override {
    // The base resets LevelData first, so anything logged during that reset does not end up in the
    // recorded lines.
    LevelDataFixture::SetUp();
    platform::SetLogSink([this](std::string_view line) { logged.emplace_back(line); });
  }
  void TearDown() override {
    // The sink captures this fixture by pointer, so it has to be replaced before the object is
    // destroyed, or a later log line would write into freed memory.
    platform::SetLogSink({});
    LevelDataFixture::TearDown();
  }
  // Holds copies, since a string_view does not own the text it was handed.
  std::vector<std::string> logged;
};

// The loader is a plain function pointer, which lets a test compare it with ReadText to tell the
// forms apart.
struct FormCase {
  const char* name;
  // Reads a file of the form into LevelData.
  void (*read)(const std::string& cell);
  // Where the cell under test lands in the map; the blue ball sits just before it.
  size_t cell;
};

// Expects success, so it suits accepted cells only. The test for an unknown letter calls the
// reader directly instead.
void ReadText(const std::string& cell) {
  EXPECT_TRUE(LevelTextReader::Read(TextForm(cell), "Levels/test").ok);
}
void ReadKeyValue(const std::string& cell) {
  LevelData::ProcessGameDataFromString(KeyValueForm(cell));
}
void ReadXml(const std::string& cell) { LevelData::ProcessGameDataFromXML(XmlForm(cell)); }

// SpecialCellsTest already derives from the GoogleTest base class, so only the parameter interface
// is added; TestWithParam would bring in that base a second time.
class EveryFormTest : public SpecialCellsTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(EveryFormTest, EveryLetterReadsAsItsSpecialBallAndDigitsKeepTheirCodes) {
  for (const special_cells::SpecialCell& special : special_cells::All()) {
    SCOPED_TRACE(std::string(1, special.letter));
    GetParam().read(std::string(1, special.letter));
    // The blue ball must still sit just before the cell, which shows that the letter was stored at
    // its own place and did not shift the row.
    EXPECT_EQ(LevelData::map[GetParam().cell - 1], 1);
    EXPECT_EQ(LevelData::map[GetParam().cell], special.code);
  }
  GetParam().read("7");
  EXPECT_EQ(LevelData::map[GetParam().cell], 7) << "the chicken is still 7";
  // The message after the check is evaluated only on failure, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_P(EveryFormTest, AnUnknownLetterIsNeverASpecialBall) {
  if (GetParam().read == ReadText) {
    const LevelTextResult result = LevelTextReader::Read(TextForm("Q"), "Levels/test");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("Levels/test: line 6: column 3: grid token \"Q\""),
              std::string::npos)
        << result.error;
    // The text reader refuses the whole file, so there is no cell left to look at.
    return;
  }
  // The forms no game path reads complain once and leave the cell empty.
  GetParam().read("Q");
  EXPECT_EQ(LevelData::map[GetParam().cell], 0);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("column 2: cell \"Q\""), std::string::npos) << logged[0];
}

INSTANTIATE_TEST_SUITE_P(Forms, EveryFormTest,
                         ::testing::Values(FormCase{"LevelText", ReadText, 12},
                                           FormCase{"KeyValue", ReadKeyValue, 1},
                                           FormCase{"Xml", ReadXml, 1}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// ---------------------------------------------------------------------------
// Targets of an Animals level

struct TargetCase {
  const char* name;
  std::string text;
  // When the header gives a count it is used, even if the grid holds more animals; otherwise the
  // animals are counted.
  int targets;  // -1: the file is refused
  // Looked at only for refused files, so accepted cases leave it empty.
  const char* reason;
};

class AnimalTargetsTest : public SpecialCellsTest,
                          public ::testing::WithParamInterface<TargetCase> {};

TEST_P(AnimalTargetsTest, TheTargetTotalComesFromTheAnimalsOrTheHeader) {
  const TargetCase& c = GetParam();
  const LevelTextResult result = LevelTextReader::Read(c.text, "Levels/test");
  if (c.targets < 0) {
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
    return;
  }
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.totalTargets, c.targets);
}

// "1 A 2 A" and "0 A" hold three animals, so the total is 3 without a header. With TARGETS 2 and
// three animals it is 2, but TARGETS 3 with two animals is refused on the header's line. A text
// without MODE counts as Vertical, so an animal in it is refused.
INSTANTIATE_TEST_SUITE_P(
    Levels, AnimalTargetsTest,
    ::testing::Values(
        TargetCase{"AnimalsCounted", "MODE 2\nSIZE 11/3\n1 1 1 1\n1 A 2 A\n0 A\n", 3, ""},
        TargetCase{"HeaderWins", "MODE 2\nTARGETS 2\nSIZE 11/2\n1 1 1 1\nA A A\n", 2, ""},
        TargetCase{"AnimalOnTop", "MODE 2\nSIZE 11/2\n1 A\n1\n", -1,
                   "line 3: an animal (A) in the top row hangs from the top and can never fall"},
        TargetCase{"HeaderWithoutAnimals", "MODE 2\nTARGETS 4\nSIZE 11/1\n1 2\n", -1,
                   "line 2: TARGETS 4 is more than the 0 animals (A) of the grid, so the level "
                   "can never be won"},
        TargetCase{"HeaderAboveTheAnimals", "MODE 2\nTARGETS 3\nSIZE 11/2\n1 1 1 1\nA A\n", -1,
                   "line 2: TARGETS 3 is more than the 2 animals (A)"},
        TargetCase{"HeaderAsManyAsTheAnimals", "MODE 2\nTARGETS 2\nSIZE 11/2\n1 1 1 1\nA A\n", 2,
                   ""},
        TargetCase{"OtherModesHaveNone", "MODE 0\nSIZE 11/1\n1 2\n", 0, ""},
        TargetCase{"NoTarget", "MODE 2\nSIZE 11/1\n1 2 3\n", -1,
                   "line 1: an Animals level needs a target"},
        TargetCase{"NoTargetInADefaultMode", "SIZE 11/1\nA 1\n", -1,
                   "line 2: an animal (A) belongs to an Animals level"},
        TargetCase{"AnimalInAWheel", "MODE 1\nSIZE 11/2\n0 7 1\nA\n", -1,
                   "line 4: an animal (A) belongs to an Animals level"},
        TargetCase{"TargetsInAVerticalLevel", "MODE 0\nTARGETS 3\nSIZE 11/1\n1\n", -1,
                   "line 2: TARGETS belongs to an Animals level"},
        TargetCase{"ZeroTargets", "MODE 2\nTARGETS 0\nSIZE 11/2\n1\nA\n", -1,
                   "line 2: TARGETS 0 is not from 1 to 9999"},
        TargetCase{"StoneOnTopOfAVerticalLevel", "MODE 0\nSIZE 11/2\n1 E 2\n1 2\n", -1,
                   "line 3: a stone (E) in the top row of a Vertical level"},
        TargetCase{"StoneLowerDownIsFine", "MODE 0\nSIZE 11/2\n1 1 2\nE 2\n", 0, ""}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// ---------------------------------------------------------------------------
// A stone on a wheel

struct StoneCase {
  const char* name;
  // Rows and columns count from 0 here, whereas the reader's messages count from 1.
  int chickenRow;
  int stoneRow;
  int stoneCol;
  bool refused;
};

// The chicken at column 6 of its row (counted from 1), one stone, nothing else.
std::string WheelWithAStone(const StoneCase& c) {
  std::string text = "MODE 1\nSIZE 11/9\nCOLOR LIMIT 2\n";
  for (int row = 0; row < 9; ++row) {
    // Eleven one-character cells with a blank between them make 21 characters, so column c sits at
    // index 2c and the chicken's column 5 at index 10.
    std::string cells(21, ' ');
    for (int col = 0; col < 11; ++col) cells[2 * static_cast<size_t>(col)] = '0';
    if (row == c.chickenRow) cells[10] = '7';
    // Written after the chicken, so a stone given the same cell would replace it and leave the
    // wheel without one.
    if (row == c.stoneRow) cells[2 * static_cast<size_t>(c.stoneCol)] = 'E';
    text += cells + "\n";
  }
  return text;
}

class StoneOnAWheelTest : public SpecialCellsTest,
                          public ::testing::WithParamInterface<StoneCase> {};

// A stone never pops and the chicken is the wheel's anchor: beside it, the
// stone never falls and the chicken is never freed.
TEST_P(StoneOnAWheelTest, AStoneTouchingTheChickenIsRefusedOneFartherOffIsNot) {
  const StoneCase& c = GetParam();
  const LevelTextResult result = LevelTextReader::Read(WheelWithAStone(c), "Levels/test");
  if (!c.refused) {
    EXPECT_TRUE(result.ok) << result.error;
    return;
  }
  EXPECT_FALSE(result.ok);
  const std::string where = "Levels/test: line " + std::to_string(c.stoneRow + 4) +
                            ": the stone (E) in cell " + std::to_string(c.stoneCol + 1) +
                            " touches the chicken";
  EXPECT_EQ(result.error.rfind(where, 0), 0u) << result.error;
}

// Odd rows sit half a cell to the right, so the rows above and below an even
// row touch columns 5 and 6 of the chicken's 6, those of an odd row 6 and 7.
INSTANTIATE_TEST_SUITE_P(
    Cells, StoneOnAWheelTest,
    ::testing::Values(StoneCase{"Left", 4, 4, 4, true}, StoneCase{"Right", 4, 4, 6, true},
                      StoneCase{"AboveLeft", 4, 3, 4, true}, StoneCase{"AboveRight", 4, 3, 5, true},
                      StoneCase{"BelowLeft", 4, 5, 4, true}, StoneCase{"BelowRight", 4, 5, 5, true},
                      StoneCase{"AboveOneFarther", 4, 3, 6, false},
                      StoneCase{"TwoToTheSide", 4, 4, 7, false},
                      StoneCase{"OddRowAboveRight", 3, 2, 6, true},
                      StoneCase{"OddRowAboveLeftFarther", 3, 2, 4, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
