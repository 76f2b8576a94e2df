#pragma once

#include "platform/Behaviour.h"
#include "platform/Resources.h"

// Makes butterflies from a template, on the field controller's call.
class creatorButterFly : public platform::Behaviour {
 public:
  platform::Template butterFly_hd;
  platform::Template butterFly_ld;
  // The template in use.
  platform::Template theTemplate;

  void Start() override;
  // revertButterFly picks the side it comes from (1: from the right).
  void createButterFly(int revertButterFly);
};
