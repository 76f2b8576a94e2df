#pragma once

#include "platform/Behaviour.h"

// The swap button under the catapult: a press on the object named "Change"
// swaps the catapult ball with the next one, only while the level is played.
class ButtonX : public platform::Behaviour {
 public:
  static constexpr const char* kChangeName = "Change";

  // Bound to the button's press by the scene.
  void OnPress();
};
