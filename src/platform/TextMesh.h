#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TextAnchor.h"

namespace platform {

// Text in the world (a score popping up over a ball), drawn with the sprites
// in the sorting layer order; its object's position is the anchor point of
// the text, its scale sizes it. Never hit by presses.
//
// Like Text, it changes through setters and version() grows only when text,
// size, colour or weight really change, so it is rasterised again only then.
class TextMesh : public Component {
 public:
  DrawnAs drawnAs() const override { return DrawnAs::TextMesh; }
  TextAnchor anchor = TextAnchor::MiddleCenter;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  bool enabled = true;

  const std::string& text() const { return text_; }
  void SetText(std::string value);
  // World units of the em, before the object's scale.
  float characterSize() const { return characterSize_; }
  void SetCharacterSize(float value);
  Color color() const { return color_; }
  void SetColor(Color value);
  bool bold() const { return bold_; }
  void SetBold(bool value);

  uint64_t version() const { return version_; }

 private:
  std::string text_;
  float characterSize_ = 0.5f;
  Color color_ = Color::White();
  bool bold_ = false;
  uint64_t version_ = 0;
};

}  // namespace platform
