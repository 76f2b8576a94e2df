#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// Draws a sprite centred on its object. Sprites are named by file stem under
// assets/Sprites ("ball_red" is Sprites/ball_red.svg). `size` is the drawn
// size in world units before the object's scale. Drawn sorted by sorting
// layer, then order.
class SpriteRenderer : public Component {
 public:
  DrawnAs drawnAs() const override { return DrawnAs::Sprite; }
  std::string sprite;
  Vec2 size{1, 1};
  Color color = Color::White();
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;
  bool enabled = true;
};

}  // namespace platform
