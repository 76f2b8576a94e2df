#pragma once

// The level map: the top bar with lives, their countdown and gems, the pages
// of level buttons, and the level panel with the shops and settings.
class MapScene {
 public:
  static void Build();
};
