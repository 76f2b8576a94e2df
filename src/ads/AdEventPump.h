#pragma once

#include <functional>

#include "platform/Behaviour.h"

// Drives the simulated SDKs' event queue once a frame. It lives on its own
// object that survives scene loads, made the first time an event is posted.
class AdEventPump : public platform::Behaviour {
 public:
  // Makes the pump's object when the current engine has none: `eachFrame`
  // runs in its Update and `atEnd` when it goes. True when it made one now.
  static bool Ensure(std::function<void()> eachFrame, std::function<void()> atEnd);

  void Update() override;
  void OnDestroy() override;

 private:
  std::function<void()> eachFrame_;
  std::function<void()> atEnd_;
};
