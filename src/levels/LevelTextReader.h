#pragma once

#include <string_view>

#include "levels/LevelTextResult.h"

// Reads the level text form used in play (MODE, SIZE, LIMIT, COLOR LIMIT,
// STARS, an Animals level's TARGETS and grid rows of one-character cell
// codes: digits 0-7 and the letters of special_cells) into LevelData, for
// the grid builder creatorBall.
class LevelTextReader {
 public:
  // Everything it fills in LevelData is cleared first, so nothing of an
  // earlier level survives; the map is left all 0 on rejection too.
  // `fileName` only names the file in the error line.
  static LevelTextResult Read(std::string_view text, std::string_view fileName);
};
