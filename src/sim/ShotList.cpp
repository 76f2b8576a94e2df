/*
 * Turns the shot list text into Shot values, stopping at the first malformed token. The text is
 * cut at blanks, and one pass over the tokens either holds a boost for the next shot or parses a
 * shot as a cell or a point. Both forms share the comma split and the strict number check. A blank
 * text is no error and yields an empty list.
 */
#include "sim/ShotList.h"

#include <charconv>
#include <cmath>
#include <type_traits>
#include <utility>

#include "platform/FloatFromChars.h"

namespace {

constexpr std::string_view kBlanks = " \t\r\n";
constexpr std::string_view kCellPrefix = "cell:";
constexpr std::string_view kBoostFlag = "--boost";

std::vector<std::string_view> SplitAtBlanks(std::string_view text) {
  std::vector<std::string_view> tokens;
  size_t start = text.find_first_not_of(kBlanks);
  while (start != std::string_view::npos) {
    const size_t end = text.find_first_of(kBlanks, start);
    // For the last token `end` is npos; substr clamps the length to the text, and the search from
    // npos below then ends the loop.
    tokens.push_back(text.substr(start, end - start));
    start = text.find_first_not_of(kBlanks, end);
  }
  return tokens;
}

// The two halves around the only comma; nothing when there is not exactly one.
std::optional<std::pair<std::string_view, std::string_view>> SplitAtComma(std::string_view pair) {
  // An empty half passes here, as in "3,", and is refused later by WholeNumber.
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
  std::from_chars_result read{};
  if constexpr (std::is_floating_point_v<Number>) {
    read = platform::FloatFromChars(text.data(), end, value);
  } else {
    read = std::from_chars(text.data(), end, value);
  }
  const auto [stop, error] = read;
  // Both parsers stop quietly at the first character they cannot use, so comparing `stop` with the
  // end is what rejects trailing text.
  if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::vector<Shot>> ShotList::Parse(std::string_view text, std::string& error) {
  std::vector<Shot> shots;
  const std::vector<std::string_view> tokens = SplitAtBlanks(text);
  std::optional<BoostType> boost;
  for (size_t i = 0; i < tokens.size(); ++i) {
    // Errors count shots from 1, and boost tokens do not advance the count: in "1,2 --boost ice
    // 0,3" the bad boost is reported as shot 2.
    const std::string number = std::to_string(shots.size() + 1);
    if (tokens[i] == kBoostFlag) {
      const std::string flag = i + 1 < tokens.size()
                                   ? std::string(kBoostFlag) + " " + std::string(tokens[i + 1])
                                   : std::string(kBoostFlag);
      // Noted before the next line overwrites `boost`, or two boosts in a row would go unnoticed.
      const bool second = boost.has_value();
      // The increment consumes the name, so the bounds test below asks whether another token
      // follows it. With "--boost fire" alone, i becomes 1 of 2 tokens and the list is refused.
      boost = i + 1 < tokens.size() ? ParseBoost(tokens[++i]) : std::nullopt;
      if (second || !boost || i + 1 >= tokens.size()) {
        error =
            "shot " + number + " \"" + flag + "\": one --boost, color or fire, goes before a shot";
        return std::nullopt;
      }
      continue;
    }
    std::optional<Shot> shot = ParseOne(tokens[i]);
    if (!shot) {
      error = "shot " + number + " \"" + std::string(tokens[i]) + "\" is neither x,y nor cell:R,C";
      return std::nullopt;
    }
    // The exchange empties `boost`, so it applies to this shot alone and the next one may carry
    // its own.
    shot->boost = std::exchange(boost, std::nullopt);
    shots.push_back(*shot);
  }
  return shots;
}

std::optional<BoostType> ShotList::ParseBoost(std::string_view name) {
  if (name == "color") return BoostType::ColorBallBoost;
  if (name == "fire") return BoostType::FireBallBoost;
  return std::nullopt;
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
  // Columns run from 0 to 10. Rows have no upper limit here, since the text alone does not tell
  // how many the field has.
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
