#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/Shot.h"

// The simulator's --shots argument: shots separated by blanks, each "x,y"
// (a world point) or "cell:R,C" (lattice row R, column C), each optionally
// preceded by "--boost color" or "--boost fire", which spends that boost on
// the catapult ball just before the shot.
class ShotList {
 public:
  // Columns of the lattice; a cell shot past them names no cell.
  static constexpr int kColumns = 11;

  // The shots in order; nothing, with one line in `error`, when any is malformed.
  static std::optional<std::vector<Shot>> Parse(std::string_view text, std::string& error);

 private:
  static std::optional<Shot> ParseOne(std::string_view token);
  static std::optional<BoostType> ParseBoost(std::string_view name);
  static std::optional<Shot> ParseCell(std::string_view pair);
  static std::optional<Shot> ParsePoint(std::string_view pair);
};
