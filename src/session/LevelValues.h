#pragma once

#include <array>
#include <map>
#include <vector>

#include "vocabulary/BallColor.h"
#include "vocabulary/Mission.h"
#include "vocabulary/ModeGame.h"

// What the current level is made of and asks for, as its reader left it: the
// cells, the mode, the moves, the palette, the star limits, the missions.
// Class-wide, because the level map reads a level's mode before any level is
// in play; the reader (LevelData) fills it and the balls and the field read it.
struct LevelValues {
  // The map is 11 columns by 70 rows, row-major, whatever stride a file uses.
  static constexpr int kMapColumns = 11;
  static constexpr int kMapRows = 70;
  static constexpr int kMapCells = kMapColumns * kMapRows;
  static constexpr float kStartLimitAmount = 40;

  static inline std::array<int, kMapCells> map{};
  static inline std::vector<Mission> requestMissions;
  static inline ModeGame mode = ModeGame::Vertical;
  // Written directly only by the key=value and XML forms; play goes through LimitAmount.
  static inline float limitAmount = kStartLimitAmount;
  // Palette keys are 0, 1, 2 ... in order of addition.
  static inline std::map<int, BallColor> colorsDict;
  static inline int key = 0;
  static inline int colors = 0;
  static inline int star1 = 0;
  static inline int star2 = 0;
  static inline int star3 = 0;

  // The moves left.
  static float LimitAmount() { return limitAmount; }
  // Negative values store 0.
  static void SetLimitAmount(float value) { limitAmount = value < 0 ? 0 : value; }
};
