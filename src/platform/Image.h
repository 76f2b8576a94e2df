#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// Draws a sprite over its object's RectTransform rect, on the canvas above
// it, in the canvas's draw order; with no sprite it fills the rect with its
// colour (a dimmer, a bar). The colour tints the sprite. A Button on the
// same object darkens it while pressed.
//
// When raycastTarget is set, a press on its rect hits it: it takes the press
// from anything under it and counts for "is the pointer over UI".
class Image : public Component {
 public:
  // File stem under assets/Sprites, as for SpriteRenderer.
  std::string sprite;
  Color color = Color::White();
  bool raycastTarget = true;
  // Fits the sprite's own shape inside the rect instead of stretching it.
  bool preserveAspect = false;
  bool enabled = true;
};

}  // namespace platform
