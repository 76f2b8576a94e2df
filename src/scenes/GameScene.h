#pragma once

#include <string_view>

// The "game" scene: one level in play. Registered at build position 2; it
// opens the level stored under "OpenLevel".
void BuildGameScene();

// For headless runs (tests, the simulator): serves `levelText` from memory as
// the level "Levels/<level>" and stores "OpenLevel" = level, so the next load
// of "game" plays that text. Resources::ClearTextOverrides() ends it.
void ServeLevelText(int level, std::string_view levelText);
