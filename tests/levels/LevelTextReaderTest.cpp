/*
 * Feeds level texts to the level reader and checks both places its output goes: the returned
 * result, with its sizes, limit type and error, and the class-wide LevelData, with mode, limit,
 * stars, map and palette. Since LevelData is static, a second read inside one test sees what the
 * first one left, and several tests use that to prove that old cells and headers are gone. Refused
 * texts must give a one-line error naming file and line and leave an empty map. A separate
 * parameterised suite checks how such an error quotes the offending text. The last tests run the
 * level files in the assets folder through the same reader.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "LevelDataFixture.h"
#include "levels/LevelData.h"
#include "levels/LevelTextParse.h"
#include "levels/LevelTextReader.h"
#include "platform/Random.h"
#include "platform/Resources.h"

namespace {

using Palette = std::map<int, BallColor>;

// The fixture's SetUp puts LevelData back to its start values before each test. The fixed name
// given to Read is what error messages must begin with, so the expected prefix "Levels/test: line
// N: " further down depends on it.
class LevelTextReaderTest : public LevelDataFixture {
 protected:
  static LevelTextResult Read(std::string_view text) {
    return LevelTextReader::Read(text, "Levels/test");
  }
};

TEST_F(LevelTextReaderTest, ReadsEveryHeaderOfAFile) {
  const auto result = Read(
      "MODE 0\nSIZE 11/70\nLIMIT 0/25\nCOLOR LIMIT 4\nSTARS 200/400/600\n"
      "1 2 0 0 0 0 0 0 0 0 3\n");

  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(LevelData::mode, ModeGame::Vertical);
  EXPECT_EQ(result.maxCols, 11);
  EXPECT_EQ(result.maxRows, 70);
  EXPECT_EQ(result.limitType, LIMIT::MOVES);
  EXPECT_EQ(LevelData::LimitAmount(), 25.0f);
  EXPECT_EQ(LevelData::colors, 4);
  EXPECT_EQ(LevelData::star1, 200);
  EXPECT_EQ(LevelData::star2, 400);
  EXPECT_EQ(LevelData::star3, 600);
  // The map is stored row by row, 11 cells to a row, so index 10 is the eleventh and last token of
  // the first row.
  EXPECT_EQ(LevelData::map[10], 3);
}

TEST_F(LevelTextReaderTest, ModeSurvivesTrailingBlanksAndCarriageReturns) {
  for (const char* line : {"MODE 1   ", "MODE 1\r", "MODE 1 \r", "MODE  1", "MODE 1\t"}) {
    // Start from the other mode, so that Rounded afterwards can only come from the line just read
    // and not from the previous pass of the loop.
    LevelData::mode = ModeGame::Vertical;
    // The single 7 is the chicken a Rounded level cannot do without. It names no colour, so the
    // text also needs a COLOR LIMIT line for the fallback palette.
    const auto result = Read(std::string(line) + "\nSIZE 11/1\nCOLOR LIMIT 2\n7\n");
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(LevelData::mode, ModeGame::Rounded) << '"' << line << '"';
  }
}

// The MODE 2 header brings its own needs: a target count and an animal below the top row, hence
// TARGETS 1 and the A in row three.
TEST_F(LevelTextReaderTest, FileWithCarriageReturnLineEndsReadsLikeOneWithout) {
  // The second row was saved by an editor that keeps a trailing space.
  const auto result = Read(
      "MODE 2\r\nTARGETS 1\r\nSIZE 11/3\r\nLIMIT 0/30\r\nSTARS 1/2/3\r\n1 2 3\r\n4 5 \r\nA\r\n");

  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.maxRows, 3);
  EXPECT_EQ(LevelData::LimitAmount(), 30.0f);
  EXPECT_EQ(LevelData::star3, 3);
  EXPECT_EQ(LevelData::map[2], 3);
  EXPECT_EQ(LevelData::map[12], 5);
  // Row two starts at index 11, so "4 5 " fills 11 and 12. The blank and the carriage return after
  // the 5 must not turn into a third cell at 13.
  EXPECT_EQ(LevelData::map[13], 0);
}

// Five tokens give five cells: 35 reads as 3, 7x as 7, 0abc as 0 and 12 as 1. The sixth cell stays
// 0 because the row ends there.
TEST_F(LevelTextReaderTest, LongTokenCountsOnlyByItsFirstDigit) {
  const auto result = Read("SIZE 11/1\n35 7x 0abc 12 5\r\n");

  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(std::vector<int>(LevelData::map.begin(), LevelData::map.begin() + 6),
            (std::vector<int>{3, 7, 0, 1, 5, 0}));
  // Palette entries follow the cells 3, 1 and 5 in that order, giving red, blue and yellow. The 7
  // and the 0 add no entry.
  EXPECT_EQ(LevelData::colorsDict,
            (Palette{{0, BallColor::red}, {1, BallColor::blue}, {2, BallColor::yellow}}));
}

// Walking the cells gives 5, 3, 1, 4, 2 as the order of first appearance; 0, 6 and 7 are passed
// over and repeats add nothing. COLOR LIMIT 2 does not shorten the resulting five entries.
TEST_F(LevelTextReaderTest, PaletteFollowsFirstAppearanceAndIgnoresColorLimit) {
  const auto result = Read("SIZE 11/2\nCOLOR LIMIT 2\n0 5 6 3 5\n3 1 4 7 2 1\n");

  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(LevelData::colorsDict, (Palette{{0, BallColor::yellow},
                                            {1, BallColor::red},
                                            {2, BallColor::blue},
                                            {3, BallColor::violet},
                                            {4, BallColor::green}}));
}

// The grid 0 6 7 6 holds none of the codes 1 to 5, so the palette has to come from COLOR LIMIT
// instead. Yellow and red come first, and further entries are drawn at random from the three
// extras, which is why several seeds are tried.
TEST_F(LevelTextReaderTest, GridWithoutColoursGetsYellowRedAndDistinctExtras) {
  const std::set<BallColor> extras{BallColor::blue, BallColor::green, BallColor::violet};
  for (int colors : {1, 2, 3, 4, 5}) {
    for (uint32_t seed : {1u, 2u, 3u, 99u}) {
      SCOPED_TRACE("colors " + std::to_string(colors) + ", seed " + std::to_string(seed));
      platform::Random::Seed(seed);
      const auto result = Read("SIZE 11/1\nCOLOR LIMIT " + std::to_string(colors) + "\n0 6 7 6\n");

      ASSERT_TRUE(result.ok) << result.error;
      const auto& palette = LevelData::colorsDict;
      // Yellow and red are there even when one colour is asked for, so COLOR LIMIT 1 still gives
      // two entries, while 4 gives four.
      ASSERT_EQ(palette.size(), static_cast<size_t>(std::max(colors, 2)));
      EXPECT_EQ(palette.at(0), BallColor::yellow);
      EXPECT_EQ(palette.at(1), BallColor::red);
      std::set<BallColor> drawn;
      for (int k = 2; k < colors; ++k) drawn.insert(palette.at(k));
      // A set drops duplicates, so its size falls short if the same extra was drawn twice. For
      // COLOR LIMIT 5 it must hold three, which is the whole of the extras.
      EXPECT_EQ(drawn.size(), static_cast<size_t>(std::max(colors - 2, 0))) << "repeats";
      EXPECT_TRUE(std::includes(extras.begin(), extras.end(), drawn.begin(), drawn.end()));
    }
  }
}

// COLOR LIMIT 4 leaves two entries to the random draw. Seeding again before the second read
// restarts the generator; without that the second draw would continue the sequence and could
// differ.
TEST_F(LevelTextReaderTest, SameSeedGivesTheSameFallbackPalette) {
  const std::string text = "SIZE 11/1\nCOLOR LIMIT 4\n6 6 6\n";
  platform::Random::Seed(42);
  Read(text);
  const Palette first = LevelData::colorsDict;
  platform::Random::Seed(42);
  Read(text);
  EXPECT_EQ(LevelData::colorsDict, first);
}

TEST_F(LevelTextReaderTest, AShortRowLeavesTheRestOfItsRowEmpty) {
  const auto result = Read("SIZE 11/2\n1 2 3 4 5\n5 4 3 2 1\n");

  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(LevelData::map[4], 5);
  EXPECT_EQ(LevelData::map[5], 0);
  // The second row begins at index 11 whatever the length of the first, so its five cells lie at
  // 11 to 15 and not directly after index 4.
  EXPECT_EQ(LevelData::map[11], 5);
  EXPECT_EQ(LevelData::map[15], 1);
}

TEST_F(LevelTextReaderTest, AByteOrderMarkAtTheStartIsSkipped) {
  const std::string text = "\xEF\xBB\xBFMODE 1\r\nSIZE 11/1\r\nCOLOR LIMIT 2\r\n7\r\n";

  const auto result = Read(text);

  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(LevelData::mode, ModeGame::Rounded);
  // Two parsers take the same text. The mode is set back here so that the second one has to get
  // past the byte order mark itself and cannot pass on the value Read left behind.
  LevelData::mode = ModeGame::Vertical;
  LevelData::ProcesDataFromString(text);
  EXPECT_EQ(LevelData::mode, ModeGame::Rounded) << "the level map reads the same mode";
}

// The first text fills 70 rows of 11, the tallest SIZE the reader accepts. After the short one,
// cells 3 and up must be 0, both in the rest of its only row and in the rows below it.
TEST_F(LevelTextReaderTest, ShortFileLeavesNoCellOfThePreviousLevel) {
  std::string tall = "SIZE 11/70\n";
  for (int row = 0; row < 70; ++row) tall += "1 2 3 4 5 1 2 3 4 5 1\n";
  ASSERT_TRUE(Read(tall).ok);

  ASSERT_TRUE(Read("SIZE 11/1\n3 3 3\n").ok);

  EXPECT_EQ(LevelData::map[0], 3);
  EXPECT_EQ(LevelData::map[3], 0);
  EXPECT_TRUE(std::all_of(LevelData::map.begin() + 11, LevelData::map.end(),
                          [](int code) { return code == 0; }));
}

// A turning level with its chicken at the wheel's centre and one ball in the
// middle of row `lastRow` (counted from 1), right under it.
std::string WheelWithSpokeTo(int lastRow) {
  std::string text = "MODE 1\nSIZE 11/70\nCOLOR LIMIT 2\n";
  for (int row = 1; row < lastRow; ++row) {
    // Rows count from 1 here and kWheelCentreRow from 0, hence the + 1. The other rows are a lone
    // 0, since a short row leaves its remaining cells empty. The loop stops before lastRow, so
    // lastRow must lie below the centre row or no chicken is written.
    text += row == LevelTextReader::kWheelCentreRow + 1 ? "0 0 0 0 0 7\n" : "0\n";
  }
  return text + "0 0 0 0 0 1\n";
}

TEST_F(LevelTextReaderTest, BadFilesAreRejectedWithFileLineAndReason) {
  std::string tooManyRows = "SIZE 11/70\n";
  for (int row = 0; row < 71; ++row) tooManyRows += "0 0 1\n";

  struct Case {
    const char* what;
    std::string text;
    // Counted from 1. Where the fault is something absent, it is the line of the header that asks
    // for it, as with MODE 1 and no chicken, or the last line, as with a missing SIZE.
    int line;
    // Only a part of the message, searched for anywhere in it, so the wording around it may change
    // without touching the table.
    const char* reason;
  };
  // Each text has one fault placed where the reader will meet it, because the expected line and
  // reason both belong to that fault. A new case needs its other lines to be valid up to that
  // point, or a different refusal comes first.
  const std::vector<Case> cases = {
      {"unknown letter in the grid", "SIZE 11/1\n1 x 2\n", 2,
       "column 3: grid token \"x\" is no cell code (0-7 or R, L, C, H, E, A)"},
      {"letter of a special ball in lower case", "SIZE 11/1\nr\n", 2,
       "column 1: grid token \"r\" is no cell code"},
      {"blank line of a CRLF file", "SIZE 11/3\r\n1 2\r\n\r\n3 4\r\n", 3,
       "the line holds only blanks"},
      {"line of spaces in the grid", "SIZE 11/3\n1 2\n   \n3 4\n", 3, "the line holds only blanks"},
      {"spaces and a carriage return", "SIZE 11/3\r\n1 2\r\n  \r\n3 4\r\n", 3,
       "the line holds only blanks"},
      {"blank line before SIZE", "MODE 0\r\n\r\nSIZE 11/1\r\n1\r\n", 2,
       "the line holds only blanks"},
      {"byte order mark in the middle",
       "SIZE 11/1\n\xEF\xBB\xBF"
       "1\n",
       2, "is no cell code"},
      {"narrow SIZE", "SIZE 9/2\n", 1, "SIZE width 9 is not the field's 11 columns"},
      {"MODE word", "MODE one\n", 1, "MODE value \"one\" is not a number"},
      {"SIZE word", "SIZE 11/x\n", 1, "SIZE value \"x\" is not a number"},
      {"SIZE one number", "SIZE 11\n", 1, "SIZE needs 2 numbers"},
      {"LIMIT word", "LIMIT 0/ten\n", 1, "LIMIT value \"ten\" is not a number"},
      {"COLOR LIMIT word", "COLOR LIMIT many\n", 1, "COLOR LIMIT value \"many\""},
      {"STARS two numbers", "STARS 100/200\n", 1, "STARS needs 3 numbers"},
      {"cell code 8", "SIZE 11/1\n1 8\n", 2, "cell code 8 names no ball"},
      {"cell code 9", "SIZE 11/1\n95\n", 2, "cell code 9 names no ball"},
      {"too wide", "SIZE 12/5\n", 1, "SIZE 12/5 does not fit"},
      {"no columns", "SIZE 0/5\n", 1, "SIZE 0/5 does not fit"},
      {"too tall", "SIZE 11/71\n", 1, "SIZE 11/71 does not fit"},
      {"no rows", "SIZE 11/0\n", 1, "SIZE 11/0 does not fit"},
      {"fallback asked for six", "SIZE 11/1\nCOLOR LIMIT 6\n0 6 7\n", 2,
       "COLOR LIMIT 6 is not from 1 to 5"},
      {"fallback asked for none", "SIZE 11/1\nCOLOR LIMIT 0\n0 6 7\n", 2,
       "COLOR LIMIT 0 is not from 1 to 5"},
      {"fallback asked for fewer than none", "COLOR LIMIT -2\nSIZE 11/1\n6\n", 1,
       "COLOR LIMIT -2 is not from 1 to 5"},
      {"fallback with no colour count", "SIZE 11/1\n6 6\n", 2, "there is no COLOR LIMIT line"},
      {"row beyond the map", tooManyRows, 72, "grid row 71 does not fit the map"},
      {"empty file", "", 1, "the file is empty"},
      {"only line feeds", "\n\n\n", 1, "the file is empty"},
      {"no header at all", "1 2 3\n3 2 1\n", 1, "grid row comes before the SIZE line"},
      {"SIZE after the grid", "MODE 0\n1 2 3\nSIZE 11/1\n", 2, "grid row comes before the SIZE"},
      {"no SIZE line", "MODE 0\nLIMIT 0/20\n", 2, "the file has no SIZE line"},
      {"MODE past the last", "MODE 5\n", 1, "MODE 5 is not 0, 1 or 2"},
      {"MODE below the first", "MODE -1\n", 1, "MODE -1 is not 0, 1 or 2"},
      {"no ball", "SIZE 11/2\nCOLOR LIMIT 3\n0 0 0\n0\n", 4, "the grid holds no ball"},
      {"Rounded without chicken", "LIMIT 0/9\nMODE 1\nSIZE 11/1\n1 2 3\n", 2,
       "a Rounded level has no chicken to free"},
      {"wheel that turns into the catapult", WheelWithSpokeTo(16), 19,
       "cell 6 lies 6.38 from the wheel's centre; past 5.90 the turning wheel reaches the "
       "catapult"},
      {"no moves", "LIMIT 0/0\n", 1, "LIMIT 0 moves leaves no shot to play"},
      {"fewer than no moves", "LIMIT 0/-5\n", 1, "LIMIT -5 moves leaves no shot to play"},
      {"moves the HUD cannot show", "LIMIT 0/10000\n", 1, "LIMIT 10000 moves is more than 9999"},
      {"moves past the float count", "LIMIT 0/2147483647\n", 1, "more than 9999"},
      {"limit that is not moves", "LIMIT 1/30\n", 1, "LIMIT type 1 is not 0 (moves)"},
      {"LIMIT with three numbers", "LIMIT 0/30/5\n", 1, "LIMIT needs 2 numbers, not 3"},
      {"negative star", "STARS -1/50/100\n", 1, "STARS -1/50/100 has a negative threshold"},
      {"stars falling", "STARS 9000/5000/1\n", 1, "STARS 9000/5000/1 do not rise"},
      {"four stars", "STARS 100/200/300/400\n", 1, "STARS needs 3 numbers, not 4"},
      {"row wider than SIZE", "SIZE 11/1\n1 1 1 1 1 1 1 1 1 1 1 1\n", 2,
       "grid row has 12 cells, SIZE allows 11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Read("SIZE 11/1\n1 1 1\n").ok);  // cells a rejected read must not leave behind

    const auto result = Read(c.text);

    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error.rfind("Levels/test: line " + std::to_string(c.line) + ": ", 0), 0u)
        << result.error;
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
    // The refused texts themselves hold carriage returns and line feeds, and none of these may get
    // into the message.
    EXPECT_EQ(result.error.find_first_of("\r\n"), std::string::npos) << "not one line";
    // The valid read at the top of the loop has just filled three cells, so an empty map shows
    // that the refusal cleared it.
    EXPECT_TRUE(MapIsEmpty());
  }
}

// These are the accepted neighbours of refused cases above: 9999 moves against 10000, one move
// against none, 1 and 5 fallback colours against 0 and 6, 11 cells against 12, and a spoke to row
// 15 against row 16. Moving a limit in the reader means changing both tables.
TEST_F(LevelTextReaderTest, ValuesAtTheirBoundsAreAccepted) {
  struct Case {
    const char* what;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"four digits of moves", "LIMIT 0/9999\nSIZE 11/1\n1\n"},
      {"one move", "LIMIT 0/1\nSIZE 11/1\n1\n"},
      {"equal stars", "STARS 0/500/500\nSIZE 11/1\n1\n"},
      {"one fallback colour", "COLOR LIMIT 1\nSIZE 11/1\n6\n"},
      {"five fallback colours", "COLOR LIMIT 5\nSIZE 11/1\n6\n"},
      {"a full row", "SIZE 11/1\n1 2 3 4 5 1 2 3 4 5 1\n"},
      {"the farthest a wheel reaches", WheelWithSpokeTo(15)},
      {"MODE 2", "MODE 2\nTARGETS 1\nSIZE 11/2\n1\nA\n"},
  };
  for (const Case& c : cases) {
    const auto result = Read(c.text);
    EXPECT_TRUE(result.ok) << c.what << ": " << result.error;
  }
}

TEST_F(LevelTextReaderTest, NothingOfTheLevelBeforeSurvivesARead) {
  // Each header here differs from its start value, and the only colour is red, so anything carried
  // over into the second read shows up in the checks below.
  ASSERT_TRUE(Read("MODE 1\nSIZE 11/2\nLIMIT 0/12\nCOLOR LIMIT 4\nSTARS 10/20/30\n"
                   "0 0 0 0 0 7\n3 3 3\n")
                  .ok);

  // Only the lines a level cannot do without.
  const auto result = Read("SIZE 11/1\n1 2\n");

  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(LevelData::mode, ModeGame::Vertical);
  EXPECT_EQ(LevelData::LimitAmount(), LevelData::kStartLimitAmount);
  EXPECT_EQ(LevelData::colors, 0);
  EXPECT_EQ(std::vector<int>({LevelData::star1, LevelData::star2, LevelData::star3}),
            std::vector<int>({0, 0, 0}));
  EXPECT_EQ(LevelData::colorsDict, (Palette{{0, BallColor::blue}, {1, BallColor::green}}));
}

TEST_F(LevelTextReaderTest, AHugeBinaryTokenIsQuotedShortAndEscaped) {
  std::string token = "\x01\xff";
  // Two unprintable bytes and then 1,048,576 letters: the message has to escape the former and cut
  // the latter, so its length must not grow with the token.
  token += std::string(1 << 20, 'x');
  const auto result = Read("SIZE 11/1\n1 " + token + "\n");

  ASSERT_FALSE(result.ok);
  EXPECT_NE(result.error.find("grid token \"\\x01\\xffxxxx"), std::string::npos) << result.error;
  EXPECT_LT(result.error.size(), 160u) << result.error;
}

// The range 1 to 5 is enforced only where the fallback palette is needed. Codes 1 and 2 supply the
// colours here, so the same 6 that is refused for a colourless grid passes.
TEST_F(LevelTextReaderTest, ColorLimitAboveFiveIsFineWhenTheGridNamesColours) {
  const auto result = Read("SIZE 11/1\nCOLOR LIMIT 6\n1 2\n");

  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(LevelData::colorsDict.size(), 2u);
}

// ---------------------------------------------------------------------------
// How a refusal quotes the text it refuses

struct QuoteCase {
  // Becomes the suffix of the test's name, so it must be unique within the suite and use only
  // letters, digits and underscores, as GoogleTest demands.
  const char* name;
  // A std::string rather than a C string, because one case holds a zero byte and passes its length
  // explicitly.
  std::string text;
  std::string quoted;
};

// One character in three bytes of UTF-8, which lets a case tell a cut by characters from a cut by
// bytes.
constexpr std::string_view kEuro = "\xe2\x82\xac";

std::string Repeated(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

class QuotedText : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(QuotedText, StaysShortPrintableAndOnOneLine) {
  EXPECT_EQ(leveltext::Quoted(GetParam().text), GetParam().quoted);
}

// Forty characters are kept before "..." is added. "ab" with 50 euro signs is 52 characters in 152
// bytes, and comes out as "ab" with 38 signs. Bytes that form no valid UTF-8 are escaped one by
// one, while the ordinary "(" among them stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Refusals, QuotedText,
    ::testing::Values(
        QuoteCase{"Plain", "abc", "\"abc\""}, QuoteCase{"LineEnds", "a\r\n\tb", "\"a\\r\\n\\tb\""},
        QuoteCase{"QuoteAndBackslash", "a\"b\\", "\"a\\\"b\\\\\""},
        QuoteCase{"OtherControlBytes", std::string("\x01\x7f\0", 3), "\"\\x01\\x7f\\x00\""},
        QuoteCase{"Utf8PassesThrough", "gr\xc3\xbcn \xe2\x82\xac", "\"gr\xc3\xbcn \xe2\x82\xac\""},
        QuoteCase{"BrokenUtf8IsEscaped", "\xc3(\xff\xe2\x82", "\"\\xc3(\\xff\\xe2\\x82\""},
        QuoteCase{"OverlongFormIsEscaped", "\xc0\xaf", "\"\\xc0\\xaf\""},
        QuoteCase{"FortyCharactersInFull", std::string(40, 'a'),
                  "\"" + std::string(40, 'a') + "\""},
        QuoteCase{"LongerIsCut", std::string(41, 'a'), "\"" + std::string(40, 'a') + "...\""},
        QuoteCase{"CutCountsCharactersNotBytes", "ab" + Repeated(kEuro, 50),
                  "\"ab" + Repeated(kEuro, 38) + "...\""}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// ---------------------------------------------------------------------------
// The level files shipped with the game

std::vector<int> ShippedLevelNumbers() {
  std::vector<int> numbers;
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(POPSLING_SOURCE_ASSETS) / "Levels")) {
    if (entry.path().extension() != ".txt") continue;
    const std::string stem = entry.path().stem().string();
    // A leading zero is refused so that 07 cannot stand beside 7 as the same number. The lambda
    // takes unsigned char because isdigit is undefined for negative values.
    const bool plainNumber =
        !stem.empty() && stem.front() != '0' &&
        std::all_of(stem.begin(), stem.end(), [](unsigned char c) { return std::isdigit(c); });
    // EXPECT records the failure and goes on to the next file. ASSERT could not be used, as it
    // returns without a value and this function returns a vector.
    EXPECT_TRUE(plainNumber) << entry.path() << " is not named by a level number";
    if (plainNumber) numbers.push_back(std::stoi(stem));
  }
  // Directory iteration has no set order, and the check for gaps compares each number with its
  // position.
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

// Both ends are included, and the whole map is searched, not just the rows named by SIZE.
int CountCells(int from, int to) {
  return static_cast<int>(std::count_if(LevelData::map.begin(), LevelData::map.end(),
                                        [&](int code) { return code >= from && code <= to; }));
}

using LevelFiles = LevelDataFixture;

TEST_F(LevelFiles, AreNumberedFromOneWithoutGaps) {
  const auto numbers = ShippedLevelNumbers();
  // With no files at all the loop below would pass without checking anything.
  ASSERT_FALSE(numbers.empty());
  for (size_t i = 0; i < numbers.size(); ++i) {
    // Files 1, 2 and 4 would fail at index 2, which holds 4 where 3 is expected.
    EXPECT_EQ(numbers[i], static_cast<int>(i) + 1);
  }
}

TEST_F(LevelFiles, EveryLevelReadsAndCanBePlayed) {
  // LoadLevelText has to find the source assets. The fixture's TearDown puts the previous root
  // back.
  platform::Resources::SetAssetsRoot(POPSLING_SOURCE_ASSETS);
  for (int level : ShippedLevelNumbers()) {
    SCOPED_TRACE("level " + std::to_string(level));
    const auto text = LevelData::LoadLevelText(level);
    ASSERT_TRUE(text.has_value());

    const auto result = LevelTextReader::Read(*text, LevelData::ResourcePath(level));

    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.maxCols, LevelData::kMapColumns) << "the grid builder reads 11 columns";
    EXPECT_GE(CountCells(1, 6), 1) << "no coloured ball";
    EXPECT_GT(LevelData::LimitAmount(), 0.0f);
    // Stricter than the reader, which accepts 0/500/500: a shipped level needs a first threshold
    // above zero and each next one higher.
    EXPECT_TRUE(0 < LevelData::star1 && LevelData::star1 < LevelData::star2 &&
                LevelData::star2 < LevelData::star3);
    // Rows beyond the SIZE line would be read but never meant.
    const auto givenCells = static_cast<size_t>(result.maxCols) * result.maxRows;
    EXPECT_TRUE(std::all_of(LevelData::map.begin() + givenCells, LevelData::map.end(),
                            [](int code) { return code == 0; }));
    if (LevelData::mode == ModeGame::Rounded) {
      EXPECT_EQ(CountCells(7, 7), 1) << "a wheel turns around one chicken";
    } else {
      // Six free top cells would win the level before the first shot.
      const int freeTopCells = static_cast<int>(
          std::count(LevelData::map.begin(), LevelData::map.begin() + result.maxCols, 0));
      // This branch runs for every mode but Rounded, so Animals levels are held to the same limit
      // of five free top cells.
      EXPECT_LT(freeTopCells, 6);
    }
  }
}

}  // namespace
