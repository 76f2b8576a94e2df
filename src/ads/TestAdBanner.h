#pragma once

#include <string>

#include "platform/Math.h"
#include "platform/Ref.h"

namespace platform {
class GameObject;
}

// The simulated banner strip in the window: our own art with the network's
// name, at one of the six edge places, standard width or the full width.
// Headless (or with drawing off) nothing is made and the handle reads none.
class TestAdBanner {
 public:
  // `anchor`: a corner or edge middle of the screen (x, y each 0, 0.5 or 1).
  static platform::Ref<platform::GameObject> Show(const std::string& label, bool fullWidth,
                                                  platform::Vec2 anchor);
  static void Remove(platform::Ref<platform::GameObject>& strip);
};
