#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TextAnchor.h"

namespace platform {

// A text label drawn inside its object's RectTransform rect, on the canvas
// above it, after an Image on the same object. It is never hit by presses.
//
// Text, size, colour and weight change through setters so the label knows
// when its look changed: version() grows only then, and a backend rasterises
// the text again only when the version moved. Setting an equal value is free.
class Text : public Component {
 public:
  TextAnchor alignment = TextAnchor::MiddleCenter;
  // Long lines break at spaces to fit the rect's width.
  bool wrap = true;
  // A copy of the text drawn under it, offset in reference pixels (y up);
  // invisible while the colour's alpha is 0.
  Color shadowColor = Color::Clear();
  Vec2 shadowOffset{3, -3};
  bool enabled = true;

  const std::string& text() const { return text_; }
  void SetText(std::string value);
  // Reference pixels of the em.
  int fontSize() const { return fontSize_; }
  void SetFontSize(int value);
  Color color() const { return color_; }
  void SetColor(Color value);
  bool bold() const { return bold_; }
  void SetBold(bool value);

  // Grows by one with each change of text, size, colour or weight.
  uint64_t version() const { return version_; }

 private:
  std::string text_;
  int fontSize_ = 32;
  Color color_ = Color::Black();
  bool bold_ = false;
  uint64_t version_ = 0;
};

}  // namespace platform
