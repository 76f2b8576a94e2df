/*
 * Filters a press by object name and game state before asking the controller for the swap.
 */
#include "field/ButtonX.h"

#include "platform/GameObject.h"
#include "play/GamePlay.h"
#include "play/mainscript.h"

void ButtonX::OnPress() {
  if (gameObject().name() != kChangeName) return;
  if (GamePlay::Instance->GameStatus() != GameState::Playing) return;
  mainscript::Instance->ChangeBoost();
}
