#pragma once

#include <string>

#include "vocabulary/LIMIT.h"

// What the level text reader hands to the grid builder besides LevelData.
struct LevelTextResult {
  // False: the file was rejected and no grid may be built from LevelData.
  bool ok = false;
  // The grid builder's maxCols, maxRows and limitType; 0 until a SIZE line sets them.
  int maxCols = 0;
  int maxRows = 0;
  LIMIT limitType = LIMIT::MOVES;
  // The targets of an Animals level: its TARGETS line, else its animal cells; 0 in other modes.
  int totalTargets = 0;
  // On rejection one line: "<file>: line <n>: <reason>". Already logged.
  std::string error;
};
