/*
 * Folds one frame's raw events into flags and key sets, which the static queries then read through
 * the engine. Down and up marks last for one latch, while held state and pointer position carry
 * over until an event changes them. Between latches the queries only read.
 */
#include "platform/Input.h"

#include "platform/Engine.h"

namespace platform {

void InputState::Clear() {
  pointerDown_ = pointerUp_ = false;
  keysDown_.clear();
  keysUp_.clear();
}

void InputState::Latch(const std::vector<InputEvent>& events) {
  Clear();
  for (const InputEvent& e : events) {
    switch (e.kind) {
      case InputEvent::Kind::PointerDown:
        pointerDown_ = true;
        pointerHeld_ = true;
        pointerPosition_ = e.screen;
        break;
      case InputEvent::Kind::PointerUp:
        // A tap whose down and up arrive in one batch leaves pointerDown_ and pointerUp_ both true
        // and pointerHeld_ false, so a short tap is not lost.
        pointerUp_ = true;
        pointerHeld_ = false;
        pointerPosition_ = e.screen;
        break;
      case InputEvent::Kind::PointerMove:
        pointerPosition_ = e.screen;
        break;
      case InputEvent::Kind::KeyDown:
        // insert tells whether the key was new to the held set, so a repeated KeyDown for a key
        // still held does not count as a fresh press.
        if (keysHeld_.insert(e.key).second) keysDown_.insert(e.key);
        break;
      case InputEvent::Kind::KeyUp:
        keysHeld_.erase(e.key);
        keysUp_.insert(e.key);
        break;
    }
  }
}

namespace {
const InputState& State() { return Engine::Get().input(); }
}  // namespace

bool Input::GetMouseButtonDown(int button) { return button == 0 && State().pointerDown(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && State().pointerUp(); }
bool Input::GetMouseButton(int button) { return button == 0 && State().pointerHeld(); }
Vec3 Input::mousePosition() { return State().pointerPosition(); }
bool Input::GetKeyDown(KeyCode key) { return State().KeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return State().KeyUp(key); }
bool Input::GetKey(KeyCode key) { return State().KeyHeld(key); }
bool Input::BackPressed() {
  return State().KeyDown(KeyCode::Escape) || State().KeyDown(KeyCode::Back);
}
bool Input::GetDebugKeyDown(KeyCode key) {
  return Engine::Get().developmentBuild() && State().KeyDown(key);
}

}  // namespace platform
