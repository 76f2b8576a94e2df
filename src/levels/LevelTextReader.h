#pragma once

#include <string_view>

#include "levels/LevelTextResult.h"

// Reads the level text form used in play (MODE, SIZE, LIMIT, COLOR LIMIT,
// STARS, an Animals level's TARGETS and grid rows of one-character cell
// codes: digits 0-7 and the letters of special_cells) into LevelData, for
// the grid builder creatorBall.
class LevelTextReader {
 public:
  // A turning field brings every ball under its centre in turn: a ball farther
  // from the centre than this would reach the ball waiting in the catapult.
  static constexpr float kWheelReach = 5.9f;
  // The wheel turns about the middle of this file row (the chicken's row).
  static constexpr int kWheelCentreRow = 4;

  // How far cell (row, col) of a Rounded level's file lies from the wheel's centre.
  static float WheelDistance(int row, int col);

  // Everything it fills in LevelData is cleared first, so nothing of an
  // earlier level survives; the map is left all 0 on rejection too.
  // `fileName` only names the file in the error line.
  static LevelTextResult Read(std::string_view text, std::string_view fileName);
};
