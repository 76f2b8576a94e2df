#pragma once

#include "platform/Math.h"

// One shot of the simulator: a release at a world point, or at the centre of
// a lattice cell wherever the field has scrolled it by the time of the shot.
struct Shot {
  enum class Kind { Point, Cell };

  Kind kind = Kind::Point;
  platform::Vec2 point{};
  int row = 0;
  int col = 0;

  static Shot AtPoint(platform::Vec2 world) { return {Kind::Point, world, 0, 0}; }
  static Shot AtCell(int row, int col) { return {Kind::Cell, {}, row, col}; }

  bool operator==(const Shot& other) const {
    if (kind != other.kind) return false;
    if (kind == Kind::Cell) return row == other.row && col == other.col;
    return point.x == other.point.x && point.y == other.point.y;
  }
};
