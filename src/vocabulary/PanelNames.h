#pragma once

#include <string_view>

// The panels under "Canvas" and the children the menu controller finds in them.
namespace panel_names {

inline constexpr std::string_view kCanvas = "Canvas";

inline constexpr std::string_view kMenuPlay = "MenuPlay";
inline constexpr std::string_view kMenuComplete = "MenuComplete";
inline constexpr std::string_view kMenuPreGameOver = "MenuPreGameOver";
inline constexpr std::string_view kMenuGameOver = "MenuGameOver";
inline constexpr std::string_view kMenuPause = "MenuPause";
inline constexpr std::string_view kSettings = "Settings";
inline constexpr std::string_view kGemsShop = "GemsShop";
inline constexpr std::string_view kLiveShop = "LiveShop";
inline constexpr std::string_view kBoostShop = "BoostShop";
inline constexpr std::string_view kTutorial = "Tutorial";
inline constexpr std::string_view kPreTutorial = "PreTutorial";
inline constexpr std::string_view kPlayMain = "PlayMain";
inline constexpr std::string_view kMoreGames = "moreGames";
inline constexpr std::string_view kLeaveLevel = "LeaveLevel";

// Inside a panel: the card, its stars, the score and the switch overlays.
inline constexpr std::string_view kImage = "Image";
inline constexpr std::string_view kStarPrefix = "Star";
inline constexpr std::string_view kScores = "Scores";
inline constexpr std::string_view kSoundOffOverlay = "Image/Sound/SoundOff";
inline constexpr std::string_view kMusicOffOverlay = "Image/Music/MusicOff";

// The object whose sound source plays the music loop.
inline constexpr std::string_view kMusic = "Music";

}  // namespace panel_names
