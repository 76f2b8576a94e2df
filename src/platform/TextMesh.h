#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TextAnchor.h"
#include "platform/TextContent.h"

namespace platform {

// Text in the world (a score popping up over a ball), drawn with the sprites
// in the sorting layer order; its object's position is the anchor point of
// the text, its scale sizes it. Never hit by presses.
//
// Like Text, it changes through setters (see TextContent).
class TextMesh : public Component, public TextContent {
 public:
  TextMesh() : TextContent(Color::White()) {}

  DrawnAs drawnAs() const override { return DrawnAs::TextMesh; }
  TextAnchor anchor = TextAnchor::MiddleCenter;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  // World units of the em, before the object's scale.
  float characterSize() const { return characterSize_; }
  void SetCharacterSize(float value) { Change(characterSize_, value); }

 private:
  float characterSize_ = 0.5f;
};

}  // namespace platform
