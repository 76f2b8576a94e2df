#pragma once

// The first screen: the menu background, the title on its plate, and the
// Play button that opens the level map.
class MenuScene {
 public:
  static void Build();
};
