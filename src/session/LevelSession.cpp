#include "session/LevelSession.h"

#include <cassert>

void LevelSession::SetGameStatus(GameState value) {
  const bool answered = gameStatusAsked.Emit(value);
  assert(answered && "a level session with no state machine to answer its status");
  (void)answered;
}
