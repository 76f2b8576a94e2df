#pragma once

// What the developer asked for on the command line that scenes read when
// they build (the game binary fills it in before the first scene loads).
struct LaunchOptions {
  // The level to open at once (--level N); 0: start at the menu.
  static inline int level = 0;
};
