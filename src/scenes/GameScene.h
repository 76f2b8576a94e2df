#pragma once

#include <filesystem>
#include <string_view>

// The "game" scene: one level in play. Registered at build position 2; it
// opens the level stored under "OpenLevel".
void BuildGameScene();

// For headless runs (tests, the simulator): serves `levelText` as the level
// file "Levels/<level>" from `assetsRoot` (created when missing), points the
// resources there and stores "OpenLevel" = level, so the next load of "game"
// plays that text. Returns false when the file cannot be written.
bool ServeLevelText(const std::filesystem::path& assetsRoot, int level,
                    std::string_view levelText);
