#pragma once

#include "platform/Backend.h"

namespace platform {

// Strips along the top and bottom of the screen that something drawn over
// the whole picture keeps for itself (an ad banner, a system bar), each as a
// fraction of the screen's height.
struct ScreenInsets {
  float top = 0, bottom = 0;

  bool none() const { return top <= 0 && bottom <= 0; }
  bool operator==(const ScreenInsets&) const = default;
};

// The largest picture of the screen's own shape between the strips, centred
// across. The world and the canvases shrink into it whole, with bars beside,
// so every point keeps its place in the picture; with no strips it is the screen.
Viewport ContentArea(const Viewport& screen, ScreenInsets insets);

}  // namespace platform
