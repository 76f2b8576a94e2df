#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/Signal.h"
#include "vocabulary/GameState.h"

// One level's state, shared by the balls, the field and the controllers above
// them. The game scene makes it with the level and it goes with the level:
// nothing of it outlives the scene. The files below the controllers read it
// and raise its signals; the controllers answer them.
class LevelSession : public platform::Behaviour {
 public:
  // The session of the level in play; none outside a level.
  static LevelSession* Current() { return current_.get(); }

  // --- The game status ---
  GameState GameStatus() const { return gameStatus_; }
  // Asks for a new status: the level's state machine applies its rules and
  // stores the status it settles on.
  void SetGameStatus(GameState value);
  // Only for the state machine answering gameStatusAsked.
  void StoreGameStatus(GameState value) { gameStatus_ = value; }
  platform::Signal<GameState> gameStatusAsked;

  void Awake() override { current_ = this; }

 private:
  static inline platform::Ref<LevelSession> current_;
  GameState gameStatus_ = GameState::Playing;
};
