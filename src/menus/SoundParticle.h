#pragma once

#include <string_view>

#include "platform/Behaviour.h"

// Sounds for particle and animation events; the scene binds Stop and Hit by name.
class SoundParticle : public platform::Behaviour {
 public:
  // swish element 0.
  void Stop();
  void Hit();

  bool CallMethod(std::string_view method) override;
};
