#pragma once

#include <string>
#include <string_view>

#include "platform/Engine.h"

namespace platform {

// Scenes by name; a load takes effect after the current frame.
struct SceneManager {
  static void LoadScene(std::string_view name) { Engine::Get().LoadScene(name); }
  static const std::string& activeSceneName() { return Engine::Get().activeSceneName(); }
  static int activeSceneBuildIndex() { return Engine::Get().activeSceneBuildIndex(); }
};

}  // namespace platform
