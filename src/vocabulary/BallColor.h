#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The colour of a ball; the values are the cell codes of the level files.
enum class BallColor : int32_t {
  blue = 1,
  green = 2,
  red = 3,
  violet = 4,
  yellow = 5,
  random = 6,
  chicken = 7
};

// The enumeration name, which is also the tag of a grid ball of that colour.
// Empty for a value that names no colour.
std::string_view BallColorName(BallColor color);

// The colour whose name is exactly `name` (tags are case-sensitive).
std::optional<BallColor> BallColorFromName(std::string_view name);
