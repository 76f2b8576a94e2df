#pragma once

#include <map>

#include "vocabulary/BallColor.h"

// The field controller's class-wide values that the balls and the HUD read and
// write. The controller derives from it, so `mainscript::StopControl` names the
// same flag.
struct FieldValues {
  // The level's score; it outlives the scene, so the menu can read it.
  static inline int score = 0;
  // While set, aiming and launching ignore the touch.
  static inline bool StopControl = false;
  // The colours still on the field, keys 0, 1, 2 ... in order of discovery.
  static inline std::map<int, BallColor> colorsDict;
};
