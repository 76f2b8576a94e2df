#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace platform {

class RectTransform;

// A horizontal value from 0 (left) to 1 (right) over its object's
// RectTransform rect. A press on it sets the value under the pointer and a
// drag keeps following it until the release, wherever the pointer goes.
// Takes presses like a Button while active, enabled and interactable.
//
// It shows its value by moving two optional children: the fill stretches
// from the left to the value, the handle sits at the value.
class Slider : public Component {
 public:
  std::function<void(float)> onValueChanged;
  bool interactable = true;
  bool enabled = true;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;

  float value() const { return value_; }
  // Clamps to 0..1, moves the fill and handle, and calls onValueChanged when
  // the value changed.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // The value under a screen point (window pixels, origin bottom-left).
  float ValueAt(Vec2 screen) const;
  bool CanBeDragged() const;

 private:
  void ShowValue();

  float value_ = 0;
};

}  // namespace platform
