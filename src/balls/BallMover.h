#pragma once

#include "platform/Behaviour.h"
#include "platform/Math.h"

// What a catapult box asks of the ball it hands on: move there. The mover
// (bouncer) derives from it and finds the cells itself, so the boxes and the
// mover never need each other whole.
class BallMover : public platform::Behaviour {
 public:
  // A 0.3 s move into the catapult; on arrival the ball may be shot.
  virtual void bounceToCatapult(platform::Vec3 vector3) = 0;
  // A 0.3 s move in Playing, an immediate one in Win, none otherwise.
  virtual void bounceTo(platform::Vec3 vector3) = 0;
};
