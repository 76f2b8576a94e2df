#pragma once

namespace platform {
class Engine;
}

// Registers every scene of the game with its build position ("menu" 0,
// "map" 1, "game" 2) and the sorting layers the scenes draw on.
void RegisterScenes(platform::Engine& engine);
