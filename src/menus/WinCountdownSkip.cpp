/*
 * Lets a tap jump over the rest of the win sequence. Update watches for the tap, and SkipToResult
 * gives the engine CountingDown as its condition and then asks the session to drop the count-up.
 */
#include "menus/WinCountdownSkip.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "play/GamePlay.h"
#include "session/LevelSession.h"
#include "vocabulary/PanelNames.h"

bool WinCountdownSkip::CountingDown() {
  if (GamePlay::Instance->GameStatus() != GameState::Win) return false;
  platform::GameObject* canvas = platform::Engine::Get().Find(panel_names::kCanvas);
  platform::Transform* won =
      canvas ? canvas->transform().Find(panel_names::kMenuComplete) : nullptr;
  // A missing canvas or panel counts as not shown yet, so the countdown is taken to be still
  // running.
  return !won || !won->gameObject().activeSelf();
}

void WinCountdownSkip::Update() {
  platform::Engine& engine = platform::Engine::Get();
  // The fast-forward test comes first, so that frames run ahead cannot start another skip from
  // inside this one.
  if (engine.fastForwarding() || !platform::Input::GetMouseButtonDown(0) || !CountingDown()) return;
  SkipToResult();
}

void WinCountdownSkip::SkipToResult() {
  platform::Engine& engine = platform::Engine::Get();
  engine.FastForward(&WinCountdownSkip::CountingDown, kMaxFramesAhead);
  // One tap is the whole way to the result: the panel shows it without counting up.
  if (LevelSession* session = LevelSession::Current()) session->winCountUpSkipAsked.Emit();
}
