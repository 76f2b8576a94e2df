#pragma once

#include "platform/Backend.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace platform {

class Button;
class GameObject;
class InputState;
class Slider;

// The screen-space user interface's input: hands the frame's presses to
// buttons and sliders and tells whether the pointer is over an element.
//
// Elements that take presses: active objects under an enabled canvas with a
// RectTransform and an enabled Image marked raycastTarget, an enabled Button
// or an enabled Slider. A press goes to the topmost of them under the
// pointer (canvases by sortingOrder, then hierarchy order, later on top);
// the Button or Slider on that object, or the nearest above it, handles it.
class UiSystem {
 public:
  UiSystem();
  ~UiSystem();
  // Runs right after the input latch, before any Update.
  void HandleInput(const InputState& input);
  // True when any element that takes presses covers the point.
  bool IsPointerOverUI(Vec2 screen) const;
  // The topmost element that takes presses at the point, or nullptr.
  GameObject* TopmostAt(Vec2 screen) const;

 private:
  void Press(Vec2 screen);
  void Hold(Vec2 screen);
  void Release(Vec2 screen);
  bool IsOverPressedButton(Vec2 screen) const;

  Ref<Button> pressedButton_;
  Ref<Slider> draggedSlider_;
};

}  // namespace platform
