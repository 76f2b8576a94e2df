#pragma once

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace platform {
class Collider2D;
}

// A pick-up drifting sideways across the field: "bonus_liana" switches the
// electric vine on when a flying ball catches it, "bonus_score" is only taken.
class bonus : public platform::Behaviour {
 public:
  static constexpr float kStartX = 3;
  static constexpr float kDriftLength = 8;
  static constexpr float kLeaveX = 4;
  static constexpr float kEasePerSecond = 0.02f;

  // Drawn at start: 1 from the right, 0 from the left.
  int revertButterFly = 0;
  platform::Vec3 target{};
  float timed = 0;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(platform::Collider2D& other) override;
};
