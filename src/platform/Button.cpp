#include "platform/Button.h"

#include "platform/GameObject.h"

namespace platform {

Color Button::tint() const {
  if (!interactable) return disabledTint;
  return pressed_ ? pressedTint : Color::White();
}

bool Button::CanBeClicked() const {
  return IsAlive() && enabled && interactable && gameObject().activeInHierarchy();
}

void Button::Click() {
  if (!CanBeClicked() || !onClick) return;
  // A copy, so a handler that rebinds onClick does not end itself mid-call.
  std::function<void()> handler = onClick;
  handler();
}

}  // namespace platform
