#include "sim/ShotList.h"

#include <charconv>
#include <cmath>

namespace {

constexpr std::string_view kBlanks = " \t\r\n";
constexpr std::string_view kCellPrefix = "cell:";

std::vector<std::string_view> SplitAtBlanks(std::string_view text) {
  std::vector<std::string_view> tokens;
  size_t start = text.find_first_not_of(kBlanks);
  while (start != std::string_view::npos) {
    const size_t end = text.find_first_of(kBlanks, start);
    tokens.push_back(text.substr(start, end - start));
    start = text.find_first_not_of(kBlanks, end);
  }
  return tokens;
}

// The two halves around the only comma; nothing when there is not exactly one.
std::optional<std::pair<std::string_view, std::string_view>> SplitAtComma(std::string_view pair) {
  const size_t comma = pair.find(',');
  if (comma == std::string_view::npos || pair.find(',', comma + 1) != std::string_view::npos) {
    return std::nullopt;
  }
  return std::pair{pair.substr(0, comma), pair.substr(comma + 1)};
}

// The whole text must be the number: "1x" or "" is not one.
template <class Number>
std::optional<Number> WholeNumber(std::string_view text) {
  Number value{};
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::vector<Shot>> ShotList::Parse(std::string_view text, std::string& error) {
  std::vector<Shot> shots;
  for (std::string_view token : SplitAtBlanks(text)) {
    std::optional<Shot> shot = ParseOne(token);
    if (!shot) {
      error = "shot " + std::to_string(shots.size() + 1) + " \"" + std::string(token) +
              "\" is neither x,y nor cell:R,C";
      return std::nullopt;
    }
    shots.push_back(*shot);
  }
  return shots;
}

std::optional<Shot> ShotList::ParseOne(std::string_view token) {
  if (token.starts_with(kCellPrefix)) return ParseCell(token.substr(kCellPrefix.size()));
  return ParsePoint(token);
}

std::optional<Shot> ShotList::ParseCell(std::string_view pair) {
  auto halves = SplitAtComma(pair);
  if (!halves) return std::nullopt;
  std::optional<int> row = WholeNumber<int>(halves->first);
  std::optional<int> col = WholeNumber<int>(halves->second);
  if (!row || !col || *row < 0 || *col < 0 || *col >= kColumns) return std::nullopt;
  return Shot::AtCell(*row, *col);
}

std::optional<Shot> ShotList::ParsePoint(std::string_view pair) {
  auto halves = SplitAtComma(pair);
  if (!halves) return std::nullopt;
  std::optional<float> x = WholeNumber<float>(halves->first);
  std::optional<float> y = WholeNumber<float>(halves->second);
  // "nan" and "inf" parse as floats but aim nowhere.
  if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y)) return std::nullopt;
  return Shot::AtPoint({*x, *y});
}
