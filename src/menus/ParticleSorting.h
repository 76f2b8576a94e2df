#pragma once

#include "platform/Behaviour.h"

// Puts an effect drawn over the user interface on the "UI layer". Our engine
// has no particle system: the effect's renderer is the SpriteRenderer on the
// same object.
class ParticleSorting : public platform::Behaviour {
 public:
  int sortingOrder = 1;

  void Start() override;
};
