#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"

// The picture of the level's target beside its counter, by the level's mode.
class TargetIcon : public platform::Behaviour {
 public:
  // Sprites indexed by the mode: Vertical, Rounded, Animals.
  std::vector<std::string> targets;

  void Start() override;
};
