#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TextAnchor.h"
#include "platform/TextContent.h"

namespace platform {

// A text label drawn inside its object's RectTransform rect, on the canvas
// above it, after an Image on the same object. It is never hit by presses.
//
// Text, size, colour and weight change through setters so the label knows
// when its look changed (see TextContent).
class Text : public Component, public TextContent {
 public:
  Text() : TextContent(Color::Black()) {}

  TextAnchor alignment = TextAnchor::MiddleCenter;
  // Long lines break at spaces to fit the rect's width.
  bool wrap = true;
  // A copy of the text drawn under it, offset in reference pixels (y up);
  // invisible while the colour's alpha is 0.
  Color shadowColor = Color::Clear();
  Vec2 shadowOffset{3, -3};

  // Reference pixels of the em.
  int fontSize() const { return fontSize_; }
  void SetFontSize(int value) { Change(fontSize_, value); }

 private:
  int fontSize_ = 32;
};

}  // namespace platform
