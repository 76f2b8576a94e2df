#pragma once

#include "platform/Behaviour.h"

// Scene glue on the field controller's object: when the level starts, it sets
// the controller's timed extras going (bonus items, butterflies, hint arrows).
class FieldExtrasStarter : public platform::Behaviour {
 public:
  void Start() override;
};
