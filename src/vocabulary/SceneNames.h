#pragma once

#include <string_view>

// The game's scenes, by name and by build position.
namespace scene_names {

inline constexpr std::string_view kMenu = "menu";
inline constexpr std::string_view kMap = "map";
inline constexpr std::string_view kGame = "game";

inline constexpr int kMenuBuildIndex = 0;
inline constexpr int kMapBuildIndex = 1;
inline constexpr int kGameBuildIndex = 2;

}  // namespace scene_names
