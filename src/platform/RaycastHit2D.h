#pragma once

#include "platform/Math.h"

namespace platform {

class Collider2D;

// One collider crossed by a line cast. Empty (collider nullptr) when nothing was hit.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;
  // Out of the surface that was hit; for a cast that starts inside a collider,
  // against the cast's direction.
  Vec2 normal;
  // Along the cast from its start, in world units.
  float distance = 0;
  // Share of the whole cast, 0 at its start and 1 at its end.
  float fraction = 0;

  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace platform
