#pragma once

namespace platform {

// Questions game code asks the user interface, in the frame's terms.
class UI {
 public:
  // Whether the latched pointer position is over an element that takes
  // presses (see UiSystem), so a tap there is not also a tap on the world.
  static bool IsPointerOverUI();
};

}  // namespace platform
