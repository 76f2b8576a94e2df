#pragma once

namespace platform {

// The 2D physics of the running scene.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  // Pushes moved transforms in, steps, and writes dynamic poses back.
  void Step(float dt);
  // Delivers the contacts of the last step to the behaviours.
  void DispatchContacts();
};

}  // namespace platform
