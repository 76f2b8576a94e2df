#pragma once

#include <string_view>

// The physics layers of a level, in one place. Ball, falling and catapult code
// compares 0, 9, 10, 13, 14 and 17 by number; the others are the "game" scene's own choice.
namespace GameLayers {

// A popped ball (its colliders are off); pots and spiders, which only
// falling balls touch.
inline constexpr int kDefault = 0;
// The side walls and the two invisible lines the aim line looks through.
inline constexpr int kBorder = 8;
inline constexpr int kBall = 9;
inline constexpr int kMesh = 10;
// "TopBorder": only a shot stops at it.
inline constexpr int kTopBorder = 11;
inline constexpr int kFalling = 13;
// Zones that pop a ball of a turning field in the border-cross check.
inline constexpr int kCrossBorder = 14;
// Butterflies and bonus items: the shot picks them up.
inline constexpr int kPickup = 15;
// Balls made for the catapult, and the shot until it snaps.
inline constexpr int kNewBall = 17;

// The layers the game's code asks for by name; -1 for any other name.
constexpr int NameToLayer(std::string_view name) {
  if (name == "Border") return kBorder;
  if (name == "Ball") return kBall;
  if (name == "Mesh") return kMesh;
  return -1;
}

}  // namespace GameLayers
