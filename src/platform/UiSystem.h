#pragma once

#include "platform/Math.h"

namespace platform {

class InputState;

// The screen-space user interface: hands the frame's presses to buttons and
// sliders and tells whether the pointer is over an element.
class UiSystem {
 public:
  UiSystem();
  ~UiSystem();
  // Runs right after the input latch, before any Update.
  void HandleInput(const InputState& input);
  bool IsPointerOverUI(Vec2 screen) const;
};

}  // namespace platform
