#pragma once

#include <cstdint>
#include <string_view>

// The state of the level in play, read through GamePlay::Instance->GameStatus().
enum class GameState : int32_t {
  Playing = 0,
  Highscore,
  GameOver,
  Pause,
  Win,
  WaitForPopup,
  WaitAfterClose,
  BlockedGame,
  Tutorial,
  PreTutorial,
  WaitForChicken
};

// The enumeration name, for log lines and the simulator's report.
constexpr std::string_view GameStateName(GameState state) {
  switch (state) {
    case GameState::Playing:
      return "Playing";
    case GameState::Highscore:
      return "Highscore";
    case GameState::GameOver:
      return "GameOver";
    case GameState::Pause:
      return "Pause";
    case GameState::Win:
      return "Win";
    case GameState::WaitForPopup:
      return "WaitForPopup";
    case GameState::WaitAfterClose:
      return "WaitAfterClose";
    case GameState::BlockedGame:
      return "BlockedGame";
    case GameState::Tutorial:
      return "Tutorial";
    case GameState::PreTutorial:
      return "PreTutorial";
    case GameState::WaitForChicken:
      return "WaitForChicken";
  }
  return "Unknown";
}
