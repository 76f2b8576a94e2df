#include "menus/WinCountdownSkip.h"

#include "menus/AnimationManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "play/GamePlay.h"
#include "vocabulary/PanelNames.h"

bool WinCountdownSkip::CountingDown() {
  if (GamePlay::Instance->GameStatus() != GameState::Win) return false;
  platform::GameObject* canvas = platform::Engine::Get().Find(panel_names::kCanvas);
  platform::Transform* won =
      canvas ? canvas->transform().Find(panel_names::kMenuComplete) : nullptr;
  return !won || !won->gameObject().activeSelf();
}

void WinCountdownSkip::Update() {
  platform::Engine& engine = platform::Engine::Get();
  if (engine.fastForwarding() || !platform::Input::GetMouseButtonDown(0) || !CountingDown()) return;
  SkipToResult();
}

void WinCountdownSkip::SkipToResult() {
  platform::Engine& engine = platform::Engine::Get();
  engine.FastForward(&WinCountdownSkip::CountingDown, kMaxFramesAhead);
  // One tap is the whole way to the result: the panel shows it without counting up.
  platform::GameObject* canvas = engine.Find(panel_names::kCanvas);
  platform::Transform* won =
      canvas ? canvas->transform().Find(panel_names::kMenuComplete) : nullptr;
  if (auto* panel = won ? won->gameObject().GetComponent<AnimationManager>() : nullptr) {
    panel->SkipCountUp();
  }
}
