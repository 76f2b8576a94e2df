#pragma once

// Running counts of one level, for the simulator's report and for tests.
// The ball code bumps them; the "game" scene resets them when it builds.
struct FieldStats {
  // Every ball popped, the shot ball included.
  static inline int popped = 0;
  // Every ball that started falling.
  static inline int fallen = 0;
  // Shots launched from the catapult.
  static inline int shots = 0;
  // Falling balls that struck a spider.
  static inline int bugHits = 0;

  static void Reset() { popped = fallen = shots = bugHits = 0; }
};
