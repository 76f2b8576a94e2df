#pragma once

#include "platform/Behaviour.h"

// Plays the opening clip of its panel each time the panel is shown; the
// clip's end calls the panel's OnFinished.
class PanelOpening : public platform::Behaviour {
 public:
  static constexpr const char* kClip = "open";

  void OnEnable() override;
};
