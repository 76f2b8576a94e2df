#include "levels/LevelTextReader.h"

#include <optional>
#include <string>
#include <vector>

#include "levels/LevelData.h"
#include "levels/LevelTextParse.h"
#include "platform/Log.h"

using leveltext::ParseInt;
using leveltext::RemoveAll;
using leveltext::SplitDroppingEmpty;
using leveltext::StartsWith;

namespace {

// The fallback palette has yellow, red and three more candidates.
constexpr int kMostFallbackColors = 5;

// Control characters written out, so a reason always stays one line.
std::string Printable(std::string_view token) {
  std::string shown;
  for (char c : token) {
    if (c == '\r') {
      shown += "\\r";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (static_cast<unsigned char>(c) < 0x20) {
      shown += '?';
    } else {
      shown += c;
    }
  }
  return shown;
}

// One file being read. Every step returns the reason for rejecting the file,
// or an empty text when all is well.
class Reading {
 public:
  std::string Line(int number, std::string_view line) {
    lastLine_ = number;
    if (StartsWith(line, "MODE ")) return Mode(RemoveAll(line, "MODE"));
    if (StartsWith(line, "SIZE ")) return Size(RemoveAll(line, "SIZE"));
    if (StartsWith(line, "LIMIT ")) return Limit(RemoveAll(line, "LIMIT"));
    if (StartsWith(line, "COLOR LIMIT ")) {
      colorLimitLine_ = number;
      return ColorLimit(RemoveAll(line, "COLOR LIMIT"));
    }
    if (StartsWith(line, "STARS ")) return Stars(RemoveAll(line, "STARS"));
    return GridRow(line);
  }

  // The palette once every line is read.
  std::string Finish() {
    if (!LevelData::colorsDict.empty()) return {};
    if (LevelData::colors > kMostFallbackColors) {
      return "the grid names no colour and COLOR LIMIT " + std::to_string(LevelData::colors) +
             " asks for more than " + std::to_string(kMostFallbackColors);
    }
    LevelData::AddFallbackPalette(true);
    return {};
  }

  // The line a reason of Finish belongs to: the COLOR LIMIT line when the file has one.
  int FinishLine() const { return colorLimitLine_ > 0 ? colorLimitLine_ : lastLine_; }

  LevelTextResult result;

 private:
  static std::string Number(const std::string& header, std::string_view text, int& number) {
    const auto value = ParseInt(text);
    if (!value) {
      return header + " value \"" + Printable(leveltext::Trim(text)) + "\" is not a number";
    }
    number = *value;
    return {};
  }

  // The first `count` numbers of a header's "a/b/c" values.
  static std::string Numbers(const std::string& header, std::string_view values, size_t count,
                             std::vector<int>& numbers) {
    const auto parts = SplitDroppingEmpty(values, '/');
    if (parts.size() < count) {
      return header + " needs " + std::to_string(count) + " numbers";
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
    LevelData::mode = static_cast<ModeGame>(number);
    return {};
  }

  std::string Size(std::string_view values) {
    std::vector<int> numbers;
    if (auto reason = Numbers("SIZE", values, 2, numbers); !reason.empty()) return reason;
    const int columns = numbers[0];
    const int rows = numbers[1];
    if (columns < 1 || columns > LevelData::kMapColumns || rows < 1 || rows > LevelData::kMapRows) {
      return "SIZE " + std::to_string(columns) + "/" + std::to_string(rows) +
             " does not fit the grid of " + std::to_string(LevelData::kMapColumns) + "/" +
             std::to_string(LevelData::kMapRows);
    }
    result.maxCols = columns;
    result.maxRows = rows;
    return {};
  }

  std::string Limit(std::string_view values) {
    std::vector<int> numbers;
    if (auto reason = Numbers("LIMIT", values, 2, numbers); !reason.empty()) return reason;
    result.limitType = static_cast<LIMIT>(numbers[0]);
    LevelData::SetLimitAmount(static_cast<float>(numbers[1]));
    return {};
  }

  std::string ColorLimit(std::string_view value) {
    int number = 0;
    if (auto reason = Number("COLOR LIMIT", value, number); !reason.empty()) return reason;
    LevelData::colors = number;
    return {};
  }

  std::string Stars(std::string_view values) {
    std::vector<int> numbers;
    if (auto reason = Numbers("STARS", values, 3, numbers); !reason.empty()) return reason;
    LevelData::star1 = numbers[0];
    LevelData::star2 = numbers[1];
    LevelData::star3 = numbers[2];
    return {};
  }

  std::string GridRow(std::string_view line) {
    const auto tokens = SplitDroppingEmpty(line, ' ');
    for (size_t i = 0; i < tokens.size(); ++i) {
      // Only the first character counts; a "\r" at the line end rides on the last token.
      const char first = tokens[i].front();
      if (first < '0' || first > '9') {
        return "grid token \"" + Printable(tokens[i]) + "\" does not begin with a digit";
      }
      const int code = first - '0';
      if (code == 8 || code == 9) {
        return "cell code " + std::to_string(code) + " names no ball";
      }
      const size_t index = static_cast<size_t>(result.maxCols) * row_ + i;
      if (index >= LevelData::map.size()) {
        return "grid row " + std::to_string(row_ + 1) + " does not fit the map of " +
               std::to_string(LevelData::kMapCells) + " cells";
      }
      LevelData::AddToPalette(code);
      LevelData::map[index] = code;
    }
    ++row_;
    return {};
  }

  int row_ = 0;
  int lastLine_ = 0;
  int colorLimitLine_ = 0;
};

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

LevelTextResult LevelTextReader::Read(std::string_view text, std::string_view fileName) {
  LevelData::map.fill(0);
  LevelData::colorsDict.clear();
  Reading reading;
  for (const auto& [number, line] : leveltext::NonEmptyLines(text)) {
    if (auto reason = reading.Line(number, line); !reason.empty()) {
      return Rejected(reading.result, fileName, number, reason);
    }
  }
  if (auto reason = reading.Finish(); !reason.empty()) {
    return Rejected(reading.result, fileName, reading.FinishLine(), reason);
  }
  reading.result.ok = true;
  return reading.result;
}
