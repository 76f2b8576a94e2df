/*
 * Fills a HUD label each frame with the value its object's name selects. Moves take their own
 * path, since they also turn the label red and pulse it near the end; other names go through
 * TextFor. Values come from the field, the level, the session or the progress readout, and the
 * static helpers turn goals and counts into text without needing a label.
 */
#include "field/Counter.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <string_view>

#include "field/ProgressReadout.h"
#include "platform/Animation.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Texts.h"
#include "session/FieldValues.h"
#include "session/LevelSession.h"
#include "session/LevelValues.h"
#include "sound/SoundBase.h"
#include "vocabulary/SceneNames.h"

using namespace platform;

namespace {
constexpr int kMovesWarning = 5;
constexpr Color kWarningColor{1, 0, 0, 1};
constexpr int kVerticalTargets = 6;
constexpr int kRoundedTargets = 1;

std::string TargetText() {
  return std::to_string(Counter::TargetsReached()) + "/" + std::to_string(Counter::TargetsNeeded());
}

std::string BoostText(const ProgressReadout& progress, BoostType boostType) {
  return Counter::GetPlus(progress.BoostCount(boostType));
}

// The text for a counter named `name`; nothing for a name it does not know.
std::optional<std::string> TextFor(std::string_view name) {
  if (name == "Score" || name == "Scores") return platform::Texts::Number(FieldValues::score);
  if (name == "Target") return TargetText();
  if (name == "TargetDescription") return Counter::GetTarget();
  ProgressReadout* progress = ProgressReadout::Current();
  // The names above need no progress readout, so score and targets still show without one. The
  // names below leave their label unchanged in that case.
  if (!progress) return std::nullopt;
  if (name == "Level") return std::to_string(progress->OpenLevel());
  if (name == "Gems") return std::to_string(progress->GemsCount());
  if (name == "Lifes") return std::to_string(progress->GetLife());
  if (name == "5BallsBoost") return BoostText(*progress, BoostType::FiveBallsBoost);
  if (name == "ColorBallBoost") return BoostText(*progress, BoostType::ColorBallBoost);
  if (name == "FireBallBoost") return BoostText(*progress, BoostType::FireBallBoost);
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
  // Refresh can be called before Start has run, so it finds the label for itself.
  if (!label) label = gameObject().GetComponent<Text>();
  // An unknown name gives no text, and the label keeps what it had.
  if (std::optional<std::string> text = TextFor(gameObject().name())) label->SetText(*text);
}

void Counter::ShowMoves() {
  const int moves = static_cast<int>(LevelValues::LimitAmount());
  label->SetText(std::to_string(moves));
  const LevelSession* session = LevelSession::Current();
  const bool playing = session && session->GameStatus() == GameState::Playing;
  // The warning covers 5 moves and fewer, and only during play, so the number itself is still
  // written in other states.
  if (moves > kMovesWarning || !playing) return;
  // Once red, the label stays red for the rest of the level.
  label->SetColor(kWarningColor);
  auto* pulse = gameObject().GetComponent<Animation>();
  // This runs every frame; without the test the pulse would restart each time and the alert would
  // sound each frame. As it stands, the alert sounds once per pulse.
  if (pulse && !pulse->isPlaying()) {
    pulse->Play();
    SoundBase::Play(&SoundBase::alert);
  }
}

std::string Counter::GetPlus(int boostCount) {
  return boostCount <= 0 ? "+" : std::to_string(boostCount);
}

int Counter::TargetsNeeded() {
  switch (LevelValues::mode) {
    case ModeGame::Vertical:
      return kVerticalTargets;
    case ModeGame::Rounded:
      return kRoundedTargets;
    case ModeGame::Animals:
      return LevelSession::Current() ? LevelSession::Current()->TotalTargets : 0;
  }
  // A mode outside the cases needs 0 targets, and the clamp in TargetsReached then shows 0 reached
  // as well.
  return 0;
}

// The top and the wheel show no more than their targets.
int Counter::TargetsReached() {
  const int reached = LevelSession::Current() ? LevelSession::Current()->TargetCounter : 0;
  // With 8 reached in Vertical mode the result is 6, so the label reads 6/6. Animals mode shows
  // the raw count.
  return LevelValues::mode == ModeGame::Animals ? reached : std::clamp(reached, 0, TargetsNeeded());
}

std::string Counter::GetTarget() {
  Target target = Target::Top;
  // On the map the goal comes from the player's chosen level; in other scenes it comes from the
  // mode of the level being played.
  if (Engine::Get().activeSceneName() == scene_names::kMap) {
    const ProgressReadout* progress = ProgressReadout::Current();
    if (!progress) return {};
    target = progress->ChosenTarget();
  } else {
    // The cast relies on Target and ModeGame numbering their goals alike, so reordering either
    // enum would show the wrong words. A number that matches no case gives an empty string.
    target = static_cast<Target>(static_cast<int32_t>(LevelValues::mode));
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
