#pragma once

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

// Hands the scene's notice panel to the scene's progress store as its NoShow
// once every object has woken: in a level the store may be added late, by the
// field controller.
class NoShowLink : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> notice;

  void Start() override;
};
