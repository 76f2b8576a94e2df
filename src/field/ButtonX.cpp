/*
 * Passes a press on to the session's catapult swap, after checking name and state.
 */
#include "field/ButtonX.h"

#include "platform/GameObject.h"
#include "session/LevelSession.h"

void ButtonX::OnPress() {
  if (gameObject().name() != kChangeName) return;
  if (LevelSession::Current()->GameStatus() != GameState::Playing) return;
  LevelSession::Current()->SwapCatapultBall();
}
