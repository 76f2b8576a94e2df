#include "field/Counter.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <string_view>

#include "levels/LevelData.h"
#include "platform/Animation.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Texts.h"
#include "play/mainscript.h"
#include "progress/InitScript.h"
#include "session/LevelSession.h"
#include "sound/SoundBase.h"
#include "vocabulary/SceneNames.h"

using namespace platform;
using InitScriptName::InitScript;

namespace {
constexpr int kMovesWarning = 5;
constexpr Color kWarningColor{1, 0, 0, 1};
constexpr int kVerticalTargets = 6;
constexpr int kRoundedTargets = 1;

std::string TargetText() {
  return std::to_string(Counter::TargetsReached()) + "/" + std::to_string(Counter::TargetsNeeded());
}

// The text for a counter named `name`; nothing for a name it does not know.
std::optional<std::string> TextFor(std::string_view name) {
  InitScript* progress = InitScript::Instance.get();
  if (name == "Score" || name == "Scores") return platform::Texts::Number(mainscript::Score());
  if (name == "Level") {
    return std::to_string(Prefs::GetInt(InitScript::Keys::OpenLevel, 0));
  }
  if (name == "Target") return TargetText();
  if (name == "TargetDescription") return Counter::GetTarget();
  if (name == "Gems") return std::to_string(InitScript::Gems);
  if (!progress) return std::nullopt;
  if (name == "Lifes") return std::to_string(progress->GetLife());
  if (name == "5BallsBoost") return Counter::GetPlus(progress->FiveBallsBoost);
  if (name == "ColorBallBoost") return Counter::GetPlus(progress->ColorBallBoost);
  if (name == "FireBallBoost") return Counter::GetPlus(progress->FireBallBoost);
  return std::nullopt;
}
}  // namespace

void Counter::Start() {
  label = gameObject().GetComponent<Text>();
  assert(label && "the scene puts a counter on a text");
}

void Counter::Update() {
  if (gameObject().name() == "Moves") {
    ShowMoves();
  } else {
    Refresh();
  }
}

void Counter::Refresh() {
  if (!label) label = gameObject().GetComponent<Text>();
  if (std::optional<std::string> text = TextFor(gameObject().name())) label->SetText(*text);
}

void Counter::ShowMoves() {
  const int moves = static_cast<int>(LevelData::LimitAmount());
  label->SetText(std::to_string(moves));
  const LevelSession* session = LevelSession::Current();
  const bool playing = session && session->GameStatus() == GameState::Playing;
  if (moves > kMovesWarning || !playing) return;
  // Once red, the label stays red for the rest of the level.
  label->SetColor(kWarningColor);
  auto* pulse = gameObject().GetComponent<Animation>();
  if (pulse && !pulse->isPlaying()) {
    pulse->Play();
    SoundBase::Play(&SoundBase::alert);
  }
}

std::string Counter::GetPlus(int boostCount) {
  return boostCount <= 0 ? "+" : std::to_string(boostCount);
}

int Counter::TargetsNeeded() {
  switch (LevelData::mode) {
    case ModeGame::Vertical:
      return kVerticalTargets;
    case ModeGame::Rounded:
      return kRoundedTargets;
    case ModeGame::Animals:
      return mainscript::Instance ? mainscript::Instance->TotalTargets : 0;
  }
  return 0;
}

// The top and the wheel show no more than their targets.
int Counter::TargetsReached() {
  const int reached = mainscript::Instance ? mainscript::Instance->TargetCounter1() : 0;
  return LevelData::mode == ModeGame::Animals ? reached : std::clamp(reached, 0, TargetsNeeded());
}

std::string Counter::GetTarget() {
  Target target = Target::Top;
  if (Engine::Get().activeSceneName() == scene_names::kMap) {
    if (!InitScript::Instance) return {};
    target = InitScript::Instance->currentTarget;
  } else {
    target = static_cast<Target>(static_cast<int32_t>(LevelData::mode));
  }
  switch (target) {
    case Target::Top:
      return platform::Texts::Get("target.top");
    case Target::Chicken:
      return platform::Texts::Get("target.chicken");
    case Target::Animals:
      return platform::Texts::Get("target.animals");
  }
  return {};
}
