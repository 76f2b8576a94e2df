#include "platform/ScreenInsets.h"

#include <algorithm>

namespace platform {

namespace {
// A strip never takes more than this share of the height: the game stays playable.
constexpr float kLargestStrip = 0.25f;
}  // namespace

Viewport ContentArea(const Viewport& screen, ScreenInsets insets) {
  if (insets.none()) return screen;
  const float top = std::clamp(insets.top, 0.0f, kLargestStrip);
  const float bottom = std::clamp(insets.bottom, 0.0f, kLargestStrip);
  const float scale = 1 - top - bottom;
  const float width = screen.width * scale;
  return {screen.x + (screen.width - width) / 2, screen.y + bottom * screen.height, width,
          screen.height * scale};
}

}  // namespace platform
