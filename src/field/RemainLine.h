#pragma once

#include "platform/Behaviour.h"
#include "platform/LineRenderer.h"
#include "platform/Ref.h"

// A horizontal line across the field that scene data can shorten from both
// ends; it has nothing to do with the aim.
class RemainLine : public platform::Behaviour {
 public:
  platform::Ref<platform::LineRenderer> line;

  void Start() override;
  // Each unit of n takes 0.5 off both ends.
  void UpdateLine(int n);
  void ResetLine();
};
