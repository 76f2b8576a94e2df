#pragma once

#include "platform/Math.h"

class mainscript;

// The parts of the "game" scene around the shot: the aim line at the catapult,
// the praise picture, the hint arrows, the electric vine, the bonus items and
// butterflies, and the "Change" button. Each builder is scene data only.
namespace GameFieldExtras {

inline constexpr const char* kAimObjectName = "Aim";

// The aim line's object at the catapult, with its 18 dots.
void BuildAim(platform::Vec3 catapult);

}  // namespace GameFieldExtras
