#pragma once

#include <set>
#include <vector>

#include "platform/Math.h"

namespace platform {

enum class KeyCode { Escape, Back, Space, Return, W, L, D, M, Left, Right, Up, Down };

// One raw event from a backend. Screen points are window pixels with the
// origin at the bottom-left corner, y up.
struct InputEvent {
  enum class Kind { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp };
  Kind kind;
  Vec2 screen{};
  KeyCode key = KeyCode::Escape;
};

// The input of the current frame, latched once per frame from the backend's
// events: pressed and released this frame, held, pointer position, keys.
class InputState {
 public:
  void Latch(const std::vector<InputEvent>& events);
  void Clear();

  bool pointerDown() const { return pointerDown_; }
  bool pointerUp() const { return pointerUp_; }
  bool pointerHeld() const { return pointerHeld_; }
  Vec2 pointerPosition() const { return pointerPosition_; }
  bool KeyDown(KeyCode k) const { return keysDown_.count(k) > 0; }
  bool KeyUp(KeyCode k) const { return keysUp_.count(k) > 0; }
  bool KeyHeld(KeyCode k) const { return keysHeld_.count(k) > 0; }

 private:
  bool pointerDown_ = false, pointerUp_ = false, pointerHeld_ = false;
  Vec2 pointerPosition_{};
  std::set<KeyCode> keysDown_, keysUp_, keysHeld_;
};

// The game's view of the latched input. Button 0 is the primary touch.
class Input {
 public:
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static bool GetMouseButton(int button);
  // Window pixels, origin bottom-left.
  static Vec3 mousePosition();
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool GetKey(KeyCode key);
  // Esc on desktop, the device back key on Android.
  static bool BackPressed();
  // The debug keys exist only in a development build.
  static bool GetDebugKeyDown(KeyCode key);
};

}  // namespace platform
