/*
 * Keeps a value within 0 to 1, moves the fill and handle anchors to match it, and turns a screen
 * point back into a value for dragging.
 */
#include "platform/Slider.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"

namespace platform {

void Slider::SetValue(float value) {
  float before = value_;
  SetValueWithoutNotify(value);
  // Compared after clamping: at 1, setting 1.5 calls nothing.
  if (value_ != before && onValueChanged) {
    // Runs from a copy, so the handler may replace or clear onValueChanged while it runs.
    std::function<void(float)> handler = onValueChanged;
    handler(value_);
  }
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = std::clamp(value, 0.0f, 1.0f);
  ShowValue();
}

float Slider::ValueAt(Vec2 screen) const {
  auto* rect = GetComponent<RectTransform>();
  if (!rect) return value_;
  Rect r = rect->ScreenRect();
  if (r.width <= 0) return value_;
  return std::clamp((screen.x - r.x) / r.width, 0.0f, 1.0f);
}

bool Slider::CanBeDragged() const {
  return IsAlive() && enabled && interactable && gameObject().activeInHierarchy();
}

void Slider::ShowValue() {
  if (RectTransform* fill = fillRect.get()) {
    fill->anchorMin.x = 0;
    fill->anchorMax.x = value_;
  }
  if (RectTransform* handle = handleRect.get()) {
    handle->anchorMin.x = value_;
    handle->anchorMax.x = value_;
  }
}

}  // namespace platform
