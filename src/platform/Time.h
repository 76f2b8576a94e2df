#pragma once

#include <cstdint>

#include "platform/Engine.h"

namespace platform {

// Game time as the game reads it. `time` is the game time at the start of the
// frame (inside a fixed step, the fixed time).
struct Time {
  static float time() { return static_cast<float>(Engine::Get().time()); }
  static double timeAsDouble() { return Engine::Get().time(); }
  static float deltaTime() { return Engine::Get().deltaTime(); }
  static float fixedDeltaTime() { return static_cast<float>(Engine::kFixedDeltaTime); }
  static float unscaledTime() { return static_cast<float>(Engine::Get().unscaledTime()); }
  static float unscaledDeltaTime() { return Engine::Get().unscaledDeltaTime(); }
  static int64_t frameCount() { return Engine::Get().frameCount(); }
  static float timeScale() { return Engine::Get().timeScale(); }
  static void SetTimeScale(float s) { Engine::Get().SetTimeScale(s); }
};
}  // namespace platform
