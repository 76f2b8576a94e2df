#pragma once

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace platform {
class Collider2D;
}

// A butterfly that crosses the field sideways; a flying ball that touches it
// removes it. It leaves once it is past x = +-4.
class butterfly : public platform::Behaviour {
 public:
  static constexpr float kStartX = 3;
  static constexpr float kLegLength = 18;
  static constexpr float kLeaveX = 4;
  static constexpr float kArcadeSpeed = 0.3f;

  platform::Vec3 tempPosition{};
  platform::Vec3 targetPrepare{};
  bool isPaused = false;
  float startTime = 0;
  bool arcadeMode = false;
  // 1: in on the right, flying left; anything else: in on the left, mirrored.
  int revertButterFly = 1;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(platform::Collider2D& other) override;
  void flyTo(platform::Vec3 vector);
  void bounceTo(platform::Vec3 vector3);
  platform::Routine bonceCoroutine();
};
