#pragma once

#include <array>

#include "platform/Math.h"

namespace platform {

class Collider2D;
class GameObject;

// One contact between two solid colliders, as the behaviours of one side see it.
// The pointers are valid for the duration of the hook only.
struct Collision2D {
  // The other side.
  Collider2D* collider = nullptr;
  GameObject* gameObject = nullptr;
  // The receiving side's own collider (an object may have several).
  Collider2D* ownCollider = nullptr;
  // This body's velocity minus the other's. For an enter: at the moment the
  // contact began, before the bounce; for a stay: after the step.
  Vec2 relativeVelocity;
  // Points from the other collider towards this one (a body resting on the floor sees (0, 1)).
  Vec2 normal;
  std::array<Vec2, 2> points{};
  int pointCount = 0;
};

}  // namespace platform
