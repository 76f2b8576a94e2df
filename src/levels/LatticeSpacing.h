#pragma once

#include "platform/Math.h"

// The spacing of the field's hexagonal lattice. The grid builder lays its cells
// with it, and the level reader measures a wheel's balls with it.
struct LatticeSpacing {
  // The cell template's scale: a column's width and a row's height.
  static constexpr platform::Vec3 kCellScale{0.67f, 0.58f, 1};
  // Odd rows sit this far to the right.
  static constexpr float kOddRowShift = 0.33f;
};
