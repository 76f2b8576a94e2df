#pragma once

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Ref.h"

// The turning wheel of a Rounded level, on "-Meshes": each stuck shot pushes
// it a little, and it eases towards the new rotation.
class LockLevelRounded : public platform::Behaviour {
 public:
  // A quarter of the angle between the shot's path and the wheel's radius.
  static constexpr float kTurnFactor = 0.25f;

  static inline platform::Ref<LockLevelRounded> Instance;

  platform::Vec3 staticPos{};
  float angle = 0;
  platform::Quaternion newRot = platform::Quaternion::Identity();
  bool addForce = false;

  void Start() override;
  void Update() override;
  // `_ballPos`: where the shot has just stuck; `_dir` is not used.
  void Rotate(platform::Vec3 dir, platform::Vec3 ballPos);
};
