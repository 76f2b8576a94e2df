#pragma once

#include "platform/Behaviour.h"

// Hands the simulated SDKs' events to the game once a frame. It lives on its
// own object that survives scene loads, made the first time an event is posted.
class AdEventPump : public platform::Behaviour {
 public:
  // Makes the pump's object when the current engine has none.
  static void Ensure();

  void Update() override;
  void OnDestroy() override;
};
