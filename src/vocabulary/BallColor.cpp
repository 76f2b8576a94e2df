/*
 * Translates between ball colours and their names by searching one table, so both directions
 * agree: 3 gives "red" and "red" gives 3.
 */
#include "vocabulary/BallColor.h"

#include <array>
#include <utility>

namespace {

// A new colour needs a row here and a larger array size.
constexpr std::array<std::pair<BallColor, std::string_view>, 7> kNames{{
    {BallColor::blue, "blue"},
    {BallColor::green, "green"},
    {BallColor::red, "red"},
    {BallColor::violet, "violet"},
    {BallColor::yellow, "yellow"},
    {BallColor::random, "random"},
    {BallColor::chicken, "chicken"},
}};

}  // namespace

std::string_view BallColorName(BallColor color) {
  for (const auto& [value, name] : kNames) {
    if (value == color) return name;
  }
  return {};
}

std::optional<BallColor> BallColorFromName(std::string_view name) {
  for (const auto& [value, text] : kNames) {
    if (text == name) return value;
  }
  return std::nullopt;
}
