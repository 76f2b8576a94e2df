#pragma once

#include "platform/Behaviour.h"
#include "platform/Math.h"

// One dot of the aim line. While the finger rests it glides to the place of
// the next dot and jumps back, so the row flows away from the catapult.
class LinePoint : public platform::Behaviour {
 public:
  // World units per second.
  float speed = 5;
  // The dot's own laid place.
  platform::Vec2 startPoint{};
  // Where it glides to; its own place when no dot follows it.
  platform::Vec2 nextPoint{};
  // Where it waits until the aim first lays it: the catapult, set by the aim.
  platform::Vec2 catapult{};

  void Start() override;
  void Update() override;
};
