#pragma once

#include <string>

namespace platform {
class Engine;
}

// Registers every scene of the game with its build position ("menu" 0,
// "map" 1, "game" 2) and the sorting layers the scenes draw on.
void RegisterScenes(platform::Engine& engine);

// The scene the game starts in: "menu", or "game" with `level` stored as the
// level to open when the developer asked for one (level > 0).
std::string StartSceneFor(int level);
