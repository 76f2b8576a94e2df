/*
 * Passes the engine's current pointer position to the UI system's hit test.
 */
#include "platform/UI.h"

#include "platform/Engine.h"
#include "platform/UiSystem.h"

namespace platform {

bool UI::IsPointerOverUI() {
  Engine& engine = Engine::Get();
  return engine.ui().IsPointerOverUI(engine.input().pointerPosition());
}

}  // namespace platform
