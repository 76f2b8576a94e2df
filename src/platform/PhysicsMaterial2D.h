#pragma once

namespace platform {

// How a collider's surface meets others. Box2D mixes two surfaces as: friction
// sqrt(a * b), bounciness max(a, b); so one elastic side makes the contact bounce.
struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0;

  // Bounces back at full speed and slides without loss: walls and flying bodies.
  static constexpr PhysicsMaterial2D Elastic() { return {0, 1}; }
  constexpr bool operator==(const PhysicsMaterial2D&) const = default;
};

}  // namespace platform
