#pragma once

#include "platform/Behaviour.h"
#include "platform/Math.h"

// Keeps the direction of the latest touch movement; nothing reads it yet.
class RabbitAnim : public platform::Behaviour {
 public:
  platform::Vec2 direction{};

  void Update() override;

 private:
  platform::Vec2 lastTouch_{};
};
