#pragma once

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

// What a ball's cell, its mover and the colour search read and write of it.
// The ball derives from it, so they reach these without the whole ball, and
// the ball, which calls all three, is the only one of them that knows them all.
class BallState : public platform::Behaviour {
 public:
  // Flying: launched and not yet stopped.
  bool setTarget = false;
  // The cell holding the ball.
  platform::Ref<platform::GameObject> mesh;
  // Ready in the catapult: may be shot.
  bool newBall = false;
  bool destroyed = false;
  // Held by a cell without being told its cell.
  bool NotSorting = false;

  bool Destroyed() const { return destroyed; }
};
