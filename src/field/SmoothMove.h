#pragma once

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Routine.h"

// The flight of a target marker of a Vertical level to the target counter.
// It sits on the marker's child; reaching the counter counts the target.
class SmoothMove : public platform::Behaviour {
 public:
  // Where the head-up display's target counter is.
  platform::Vec3 targetPos{};

  void Start() override;
  platform::Routine StartMove();
};
