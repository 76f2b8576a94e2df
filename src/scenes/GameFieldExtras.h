#pragma once

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Resources.h"

class mainscript;

// The parts of the "game" scene around the shot: the aim line at the catapult,
// the praise picture, the hint arrows, the electric vine, the bonus items and
// butterflies, the "Change" button and the pots' splash. Scene data only.
namespace GameFieldExtras {

inline constexpr const char* kAimObjectName = "Aim";

// The aim line's object at the catapult, with its 18 dots.
void BuildAim(platform::Vec3 catapult);
// The butterfly maker on the grid builder's object "Creator".
void AddButterflyMaker(platform::GameObject& creator);
// Praise, arrows, vine, bonus items and the swap button, wired to the
// controller; `topBorder` carries the vine.
void BuildExtras(mainscript& controller, platform::GameObject& topBorder, platform::Vec3 catapult);
// The splash a ball makes when it lands in a pot; it removes itself.
platform::Template PotSplash();

}  // namespace GameFieldExtras
