#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "vocabulary/BallColor.h"

// Gives a ball the look and the tag of a colour, and removes a fallen ball
// once it is far below the field.
class ColorBallScript : public platform::Behaviour {
 public:
  // A fallen ball (no parent) at or below this height is gone for good.
  static constexpr float kRemoveBelowY = -16.0f;

  // Sprite names of every look, "ball_" + a colour name; set by the template.
  std::vector<std::string> sprites;
  BallColor mainColor = BallColor::blue;

  // Look and tag of the colour; a colour without a look changes only mainColor.
  void SetColor(BallColor color);
  // The look at index i; the tag is left alone.
  void SetColor(int32_t i);
  // Stub: will apply the per-colour settings beyond the look and tag.
  void SetSettings(BallColor /*color*/) {}
  // A colour still on the field (light and cloud balls).
  void ChangeRandomColor();

  void Update() override;
};
