#pragma once

#include <array>

#include "platform/GameObject.h"
#include "platform/Ref.h"

// The top HUD of the "game" scene beyond the moves, score and target counters:
// the backing strip, the score bar with its star markers, the level number,
// the target's picture and description, and the labels of lives, gems and
// boosts that the menus show. Scene data only.
namespace GameHud {

// Drawn first on the HUD canvas, so everything else sits on it.
void BuildStrip(platform::GameObject& canvas);
// The score bar; returns the three stars that light up as their score is reached.
std::array<platform::Ref<platform::GameObject>, 3> BuildScoreBar(platform::GameObject& canvas);
void BuildLevelNumber(platform::GameObject& canvas);
// The target's picture where the targets fly to, and the line that says what to do.
void BuildTarget(platform::GameObject& canvas);
// "Lifes", "Gems" and the three boost counts; hidden until the menus place them.
void BuildProgressLabels(platform::GameObject& canvas);

}  // namespace GameHud
