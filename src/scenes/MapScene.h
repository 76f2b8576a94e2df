#pragma once

// The level map: one button per level with the stars earned so far, and the
// notice of a level that could not be opened. The scrolling map with its
// path comes later; until then this grid of levels is the way into play.
class MapScene {
 public:
  static constexpr int kLevelCount = 12;
  static void Build();
  // Stores the level to open and loads "game".
  static void OpenLevel(int level);
};
