#pragma once

#include <string>

namespace platform {
class Engine;
}

// Registers every scene of the game with its build position ("menu" 0,
// "map" 1, "game" 2) and the sorting layers the scenes draw on.
void RegisterScenes(platform::Engine& engine);

// The scene the game starts in: `scene` when given, else "menu"; "game"
// when the developer asked for a level (level > 0), which is stored as the
// level to open.
std::string StartSceneFor(int level, const std::string& scene = {});
// One of "menu", "map", "game".
bool IsSceneName(const std::string& name);
