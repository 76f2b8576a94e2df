#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// A pressable rect: its object's RectTransform, usually with an Image that
// shows it. A click is a press and a release both over the button (and not
// under another element), while it is active, enabled and interactable;
// it then calls onClick, which the scene binds. While held with the pointer
// over it, the Image on its object is drawn darker by pressedTint.
//
// A button that is not interactable still takes presses, so nothing under it
// reacts, but it does nothing with them and is drawn with disabledTint.
class Button : public Component {
 public:
  std::function<void()> onClick;
  bool interactable = true;
  bool enabled = true;
  Color pressedTint{0.72f, 0.72f, 0.72f, 1};
  Color disabledTint{0.6f, 0.6f, 0.6f, 0.8f};

  // Held down with the pointer over it.
  bool isPressed() const { return pressed_; }
  // Multiplies the colour of the Image on the same object.
  Color tint() const;
  // Calls onClick as a click would, if the button can be clicked.
  void Click();
  bool CanBeClicked() const;

 private:
  friend class UiSystem;
  bool pressed_ = false;
};

}  // namespace platform
