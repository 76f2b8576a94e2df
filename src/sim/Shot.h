#pragma once

#include <optional>

#include "platform/Math.h"
#include "vocabulary/BoostType.h"

// One shot of the simulator: a release at a world point, or at the centre of
// a lattice cell wherever the field has scrolled it by the time of the shot;
// a boost turns the catapult ball into a boost ball first.
struct Shot {
  enum class Kind { Point, Cell };

  Kind kind = Kind::Point;
  platform::Vec2 point{};
  int row = 0;
  int col = 0;
  std::optional<BoostType> boost;

  static Shot AtPoint(platform::Vec2 world) { return {Kind::Point, world, 0, 0, std::nullopt}; }
  static Shot AtCell(int row, int col) { return {Kind::Cell, {}, row, col, std::nullopt}; }

  bool operator==(const Shot& other) const {
    if (kind != other.kind || boost != other.boost) return false;
    if (kind == Kind::Cell) return row == other.row && col == other.col;
    return point.x == other.point.x && point.y == other.point.y;
  }
};
