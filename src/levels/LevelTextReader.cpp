/*
 * Turns the text of a level used in play into the shared LevelData state and a LevelTextResult,
 * refusing the file at the first mistake found. Read clears the old level, passes each line to
 * Reading::Line, which recognises a header by its prefix or treats the line as a grid row, and
 * then calls Finish for the checks that need the whole grid. The steps write into LevelData as
 * they go, so a refusal empties the map through Rejected. SIZE has to come before the first row,
 * since its width is the stride of the map; the other headers may stand anywhere.
 */
#include "levels/LevelTextReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "levels/LatticeSpacing.h"
#include "levels/LevelData.h"
#include "levels/LevelTextParse.h"
#include "levels/SpecialCells.h"
#include "platform/Log.h"

using leveltext::ParseInt;
using leveltext::Quoted;
using leveltext::RemoveAll;
using leveltext::SplitDroppingEmpty;
using leveltext::StartsWith;

namespace {

// The fallback palette has yellow, red and three more candidates.
constexpr int kFewestFallbackColors = 1;
constexpr int kMostFallbackColors = 5;
// The HUD shows four digits of moves; far more would also outrun the float count.
constexpr int kMostMoves = 9999;
constexpr int kStarThresholds = 3;
constexpr int kChickenCode = static_cast<int>(BallColor::chicken);
constexpr int kMostTargets = 9999;
// The lattice, the walls and the builder are 11 cells wide, whatever a file says.
constexpr int kFieldColumns = LevelData::kMapColumns;

std::string Text(int number) { return std::to_string(number); }

std::string Text(float distance) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(distance));
  return text;
}

bool IsBlank(std::string_view line) { return leveltext::Trim(line).empty(); }

bool AnyCell(int from, int to) {
  return std::any_of(LevelData::map.begin(), LevelData::map.end(),
                     [&](int code) { return code >= from && code <= to; });
}

// One file being read. Every step returns the reason for rejecting the file,
// or an empty text when all is well.
class Reading {
 public:
  std::string Line(int number, std::string_view line) {
    // Set first, because CountSpecial and Finish take the current line from here.
    lastLine_ = number;
    // Read as a row of no cells it would shift every later row down a row.
    if (IsBlank(line)) return "the line holds only blanks (spaces or a carriage return)";
    if (StartsWith(line, "MODE ")) {
      modeLine_ = number;
      return Mode(RemoveAll(line, "MODE"));
    }
    if (StartsWith(line, "SIZE ")) return Size(RemoveAll(line, "SIZE"));
    if (StartsWith(line, "LIMIT ")) return Limit(RemoveAll(line, "LIMIT"));
    // The test is on the start of the line, so "COLOR LIMIT 4" is not taken by the LIMIT branch
    // above.
    if (StartsWith(line, "COLOR LIMIT ")) {
      colorLimitLine_ = number;
      return ColorLimit(RemoveAll(line, "COLOR LIMIT"));
    }
    if (StartsWith(line, "STARS ")) return Stars(RemoveAll(line, "STARS"));
    if (StartsWith(line, "TARGETS ")) {
      targetsLine_ = number;
      return Targets(RemoveAll(line, "TARGETS"));
    }
    // Pushed once per row before the row is read, so rowLines_[r] is the file line of grid row r.
    // A refused row ends the reading, so the two cannot drift apart.
    rowLines_.push_back(number);
    return GridRow(line);
  }

  // What only the whole file can tell; `line` gets the line the reason belongs to.
  std::string Finish(int& line) {
    line = lastLine_;
    // Size accepts no width of 0, so 0 here means no SIZE line was read.
    if (result.maxCols == 0) return "the file has no SIZE line";
    if (!AnyCell(1, std::numeric_limits<int>::max())) return "the grid holds no ball";
    if (LevelData::mode == ModeGame::Rounded) {
      if (auto reason = RoundedField(line); !reason.empty()) return reason;
    }
    if (auto reason = Targets(line); !reason.empty()) return reason;
    // A colour in the grid settles the palette; the range of COLOR LIMIT is then not checked at
    // all.
    if (!LevelData::colorsDict.empty()) return {};
    if (colorLimitLine_ == 0) return "the grid names no colour and there is no COLOR LIMIT line";
    line = colorLimitLine_;
    return FallbackPalette();
  }

  LevelTextResult result;

 private:
  static std::string Number(const std::string& header, std::string_view text, int& number) {
    const auto value = ParseInt(text);
    if (!value) return header + " value " + Quoted(leveltext::Trim(text)) + " is not a number";
    number = *value;
    return {};
  }

  // The `count` numbers of a header's "a/b/c" values, no fewer and no more.
  static std::string Numbers(const std::string& header, std::string_view values, size_t count,
                             std::vector<int>& numbers) {
    const auto parts = SplitDroppingEmpty(values, '/');
    // Empty pieces are dropped before the count, so "0/30/" passes as two numbers and "0//" fails
    // with one.
    if (parts.size() != count) {
      return header + " needs " + std::to_string(count) + " numbers, not " +
             std::to_string(parts.size());
    }
    numbers.resize(count);
    for (size_t i = 0; i < count; ++i) {
      if (auto reason = Number(header, parts[i], numbers[i]); !reason.empty()) return reason;
    }
    return {};
  }

  std::string Mode(std::string_view value) {
    int number = 0;
    if (auto reason = Number("MODE", value, number); !reason.empty()) return reason;
    if (number < static_cast<int>(ModeGame::Vertical) ||
        number > static_cast<int>(ModeGame::Animals)) {
      return "MODE " + Text(number) + " is not 0, 1 or 2";
    }
    // Rows already read are not looked at again here; the rules that depend on the mode wait for
    // Finish, so MODE may follow the grid.
    LevelData::mode = static_cast<ModeGame>(number);
    return {};
  }

  std::string Size(std::string_view values) {
    std::vector<int> numbers;
    if (auto reason = Numbers("SIZE", values, 2, numbers); !reason.empty()) return reason;
    const int columns = numbers[0];
    const int rows = numbers[1];
    if (columns < 1 || columns > LevelData::kMapColumns || rows < 1 || rows > LevelData::kMapRows) {
      return "SIZE " + Text(columns) + "/" + Text(rows) + " does not fit the grid of " +
             Text(LevelData::kMapColumns) + "/" + Text(LevelData::kMapRows);
    }
    // A narrower stride would lay the rows out diagonally across the field.
    if (columns != kFieldColumns) {
      return "SIZE width " + Text(columns) + " is not the field's " + Text(kFieldColumns) +
             " columns (a shorter row leaves its last cells empty)";
    }
    // From here on maxCols is the stride of each index into the map and also the sign that a SIZE
    // line was seen.
    result.maxCols = columns;
    result.maxRows = rows;
    return {};
  }

  std::string Limit(std::string_view values) {
    std::vector<int> numbers;
    if (auto reason = Numbers("LIMIT", values, 2, numbers); !reason.empty()) return reason;
    if (numbers[0] != static_cast<int>(LIMIT::MOVES)) {
      return "LIMIT type " + Text(numbers[0]) + " is not 0 (moves)";
    }
    if (numbers[1] > kMostMoves) {
      return "LIMIT " + Text(numbers[1]) + " moves is more than " + Text(kMostMoves);
    }
    if (numbers[1] < 1) return "LIMIT " + Text(numbers[1]) + " moves leaves no shot to play";
    result.limitType = LIMIT::MOVES;
    LevelData::SetLimitAmount(static_cast<float>(numbers[1]));
    return {};
  }

  std::string ColorLimit(std::string_view value) {
    int number = 0;
    if (auto reason = Number("COLOR LIMIT", value, number); !reason.empty()) return reason;
    // The range is checked later, in FallbackPalette, and just for grids that name no colour.
    LevelData::colors = number;
    return {};
  }

  std::string Stars(std::string_view values) {
    std::vector<int> numbers;
    if (auto reason = Numbers("STARS", values, kStarThresholds, numbers); !reason.empty())
      return reason;
    if (*std::min_element(numbers.begin(), numbers.end()) < 0) {
      return "STARS " + StarsText(numbers) + " has a negative threshold";
    }
    // Equal neighbours pass: 100/100/200 is accepted, 200/100/300 is refused.
    if (!std::is_sorted(numbers.begin(), numbers.end())) {
      return "STARS " + StarsText(numbers) + " do not rise from one star to three";
    }
    LevelData::star1 = numbers[0];
    LevelData::star2 = numbers[1];
    LevelData::star3 = numbers[2];
    return {};
  }

  std::string Targets(std::string_view value) {
    int number = 0;
    if (auto reason = Number("TARGETS", value, number); !reason.empty()) return reason;
    if (number < 1 || number > kMostTargets) {
      return "TARGETS " + Text(number) + " is not from 1 to " + Text(kMostTargets);
    }
    // Compared with the number of animals in Finish, when the whole grid has been counted.
    targets_ = number;
    return {};
  }

  // Animals are the targets of an Animals level, and only of one.
  std::string Targets(int& line) {
    const bool animals = LevelData::mode == ModeGame::Animals;
    if (!animals && firstAnimalLine_ > 0) {
      line = firstAnimalLine_;
      return "an animal (A) belongs to an Animals level (MODE 2)";
    }
    if (!animals && targetsLine_ > 0) {
      line = targetsLine_;
      return "TARGETS belongs to an Animals level (MODE 2)";
    }
    if (LevelData::mode == ModeGame::Vertical && topRowStoneLine_ > 0) {
      line = topRowStoneLine_;
      return "a stone (E) in the top row of a Vertical level can never be cleared";
    }
    if (!animals) return {};
    if (topRowAnimalLine_ > 0) {
      line = topRowAnimalLine_;
      return "an animal (A) in the top row hangs from the top and can never fall";
    }
    // targets_ is 0 without a TARGETS line, so this can fire only when there is one and
    // targetsLine_ is set.
    if (targets_ > animals_) {
      line = targetsLine_;
      return "TARGETS " + Text(targets_) + " is more than the " + Text(animals_) +
             " animals (A) of the grid, so the level can never be won";
    }
    // With three animals in the grid, TARGETS 2 gives 2, no TARGETS line gives 3, and TARGETS 5
    // was refused above.
    result.totalTargets = targets_ > 0 ? targets_ : animals_;
    if (result.totalTargets == 0) {
      if (modeLine_ > 0) line = modeLine_;
      return "an Animals level needs a target: an animal (A) in the grid or a TARGETS line";
    }
    return {};
  }

  static std::string StarsText(const std::vector<int>& numbers) {
    return Text(numbers[0]) + "/" + Text(numbers[1]) + "/" + Text(numbers[2]);
  }

  std::string GridRow(std::string_view line) {
    if (result.maxCols == 0) return "grid row comes before the SIZE line";
    // A Windows line end is not a cell, even after a trailing space.
    if (line.back() == '\r') line.remove_suffix(1);
    // Runs of spaces count as one, so an empty cell between others has to be written as 0.
    const auto tokens = SplitDroppingEmpty(line, ' ');
    if (static_cast<int>(tokens.size()) > result.maxCols) {
      return "grid row has " + Text(static_cast<int>(tokens.size())) + " cells, SIZE allows " +
             Text(result.maxCols);
    }
    for (size_t i = 0; i < tokens.size(); ++i) {
      int code = 0;
      // Tokens are views into line, so the distance between the two pointers is a character
      // position, not a cell number: in "1 x" the x is reported at column 3.
      const int column = static_cast<int>(tokens[i].data() - line.data()) + 1;
      if (auto reason = CellCode(tokens[i], code); !reason.empty()) {
        return "column " + Text(column) + ": " + reason;
      }
      CountSpecial(code);
      const size_t index = static_cast<size_t>(result.maxCols) * row_ + i;
      if (index >= LevelData::map.size()) {
        return "grid row " + Text(row_ + 1) + " does not fit the map of " +
               Text(LevelData::kMapCells) + " cells";
      }
      LevelData::AddToPalette(code);
      LevelData::map[index] = code;
    }
    // Raised after the cells are stored, so row_ is the current row's index during the loop and
    // the number of rows read afterwards.
    ++row_;
    return {};
  }

  // Only the first character counts: a digit 0-7 or the letter of a special ball.
  static std::string CellCode(std::string_view token, int& code) {
    // "12" is read as 1 and "3x" as 3.
    const char first = token.front();
    if (first >= '0' && first <= '9') {
      code = first - '0';
      if (code == 8 || code == 9) return "cell code " + Text(code) + " names no ball";
      return {};
    }
    if (const special_cells::SpecialCell* special = special_cells::OfLetter(first)) {
      code = special->code;
      return {};
    }
    return "grid token " + Quoted(token) + " is no cell code (0-7 or " +
           special_cells::KnownLetters() + ")";
  }

  void CountSpecial(int code) {
    if (code == special_cells::kAnimal) {
      ++animals_;
      // A stored line is not replaced, so a message points at the first such cell from the top.
      if (firstAnimalLine_ == 0) firstAnimalLine_ = lastLine_;
      if (row_ == 0 && topRowAnimalLine_ == 0) topRowAnimalLine_ = lastLine_;
    }
    // kEmpty is the code the messages call a stone (E), not a cell without a ball, which is 0.
    if (code == special_cells::kEmpty && row_ == 0 && topRowStoneLine_ == 0) {
      topRowStoneLine_ = lastLine_;
    }
  }

  std::string RoundedField(int& line) const {
    if (!AnyCell(kChickenCode, kChickenCode)) {
      if (modeLine_ > 0) line = modeLine_;
      return "a Rounded level has no chicken to free";
    }
    if (auto reason = StoneBesideTheChicken(line); !reason.empty()) return reason;
    for (int row = 0; row < row_; ++row) {
      for (int col = 0; col < result.maxCols; ++col) {
        const float distance = LevelTextReader::WheelDistance(row, col);
        if (!HoldsABall(row, col) || distance <= LevelTextReader::kWheelReach) continue;
        line = rowLines_[static_cast<size_t>(row)];
        return "cell " + Text(col + 1) + " lies " + Text(distance) +
               " from the wheel's centre; past " + Text(LevelTextReader::kWheelReach) +
               " the turning wheel reaches the catapult";
      }
    }
    return {};
  }

  // The chicken anchors the wheel and a stone never pops: a stone beside it never leaves.
  std::string StoneBesideTheChicken(int& line) const {
    for (int row = 0; row < row_; ++row) {
      for (int col = 0; col < result.maxCols; ++col) {
        if (CodeAt(row, col) != kChickenCode) continue;
        // Beside may name cells off the grid. CodeAt answers 0 for them, so kEmpty must not be 0,
        // or rowLines_ would be indexed out of range.
        for (const auto& [r, c] : Beside(row, col)) {
          if (CodeAt(r, c) != special_cells::kEmpty) continue;
          line = rowLines_[static_cast<size_t>(r)];
          return "the stone (E) in cell " + Text(c + 1) +
                 " touches the chicken: it never falls, so the chicken is never freed";
        }
      }
    }
    return {};
  }

  // The six cells around a cell; odd rows sit half a cell to the right.
  static std::vector<std::pair<int, int>> Beside(int row, int col) {
    // In even row 2 the neighbours of column 3 in rows 1 and 3 are columns 2 and 3; in odd row 1
    // they are columns 3 and 4 of rows 0 and 2.
    const int shift = row % 2 == 0 ? -1 : 0;
    return {{row, col - 1},         {row, col + 1},
            {row - 1, col + shift}, {row - 1, col + shift + 1},
            {row + 1, col + shift}, {row + 1, col + shift + 1}};
  }

  // 0 outside the grid that was read.
  int CodeAt(int row, int col) const {
    if (row < 0 || row >= row_ || col < 0 || col >= result.maxCols) return 0;
    return LevelData::map[static_cast<size_t>(result.maxCols * row + col)];
  }

  bool HoldsABall(int row, int col) const {
    // Has no range check, unlike CodeAt: callers must stay within the rows and columns read.
    return LevelData::map[static_cast<size_t>(result.maxCols * row + col)] > 0;
  }

  bool RowHoldsABall(int row) const {
    const auto start = LevelData::map.begin() + static_cast<long>(result.maxCols) * row;
    return std::any_of(start, start + result.maxCols, [](int code) { return code > 0; });
  }

  static std::string FallbackPalette() {
    const int wanted = LevelData::colors;
    if (wanted < kFewestFallbackColors || wanted > kMostFallbackColors) {
      return "the grid names no colour and COLOR LIMIT " + Text(wanted) + " is not from " +
             Text(kFewestFallbackColors) + " to " + Text(kMostFallbackColors);
    }
    // The result needs no check: at most 5 colours are wanted, which is yellow, red and the three
    // candidates. Violet is allowed in every mode here, unlike in the XML form.
    LevelData::AddFallbackPalette(true);
    return {};
  }

  int row_ = 0;
  // Line numbers start at 1, so 0 in the line fields means no such line has been met.
  int lastLine_ = 0;
  int modeLine_ = 0;
  int colorLimitLine_ = 0;
  int targetsLine_ = 0;
  // 0 means no TARGETS line, since accepted values start at 1.
  int targets_ = 0;
  int animals_ = 0;
  int firstAnimalLine_ = 0;
  int topRowStoneLine_ = 0;
  int topRowAnimalLine_ = 0;
  // The file line of each grid row.
  std::vector<int> rowLines_;
};

// The map alone is emptied; mode, palette and stars stay as read until the next ClearLevel.
LevelTextResult Rejected(LevelTextResult result, std::string_view fileName, int line,
                         const std::string& reason) {
  // Half a level must never be built, so nothing read stays in the map.
  LevelData::map.fill(0);
  result.ok = false;
  result.error = std::string(fileName) + ": line " + std::to_string(line) + ": " + reason;
  platform::Log(result.error);
  return result;
}

}  // namespace

float LevelTextReader::WheelDistance(int row, int col) {
  const platform::Vec3 cell = LatticeSpacing::kCellScale;
  // Half the way from column 0 of an even row to column 10 of an odd one: (0.67 * 10 + 0.33) / 2 =
  // 3.515.
  const float middle = (cell.x * (kFieldColumns - 1) + LatticeSpacing::kOddRowShift) / 2;
  // Column 5 lies 0.165 to the left of the middle in an even row and 0.165 to the right in an odd
  // one.
  const float x = cell.x * static_cast<float>(col) +
                  (row % 2 == 1 ? LatticeSpacing::kOddRowShift : 0.0f) - middle;
  const float y = cell.y * static_cast<float>(row - kWheelCentreRow);
  return std::hypot(x, y);
}

LevelTextResult LevelTextReader::Read(std::string_view text, std::string_view fileName) {
  // Clearing comes first so that a refused file does not leave the earlier level's mode, palette
  // or limit behind.
  LevelData::ClearLevel();
  const auto lines = leveltext::NonEmptyLines(text);
  Reading reading;
  if (lines.empty()) return Rejected(reading.result, fileName, 1, "the file is empty");
  for (const auto& [number, line] : lines) {
    if (auto reason = reading.Line(number, line); !reason.empty()) {
      return Rejected(reading.result, fileName, number, reason);
    }
  }
  int line = 0;
  if (auto reason = reading.Finish(line); !reason.empty()) {
    return Rejected(reading.result, fileName, line, reason);
  }
  // Set at this one place, after the line checks and Finish have all passed.
  reading.result.ok = true;
  return reading.result;
}
