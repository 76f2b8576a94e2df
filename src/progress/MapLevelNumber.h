#pragma once

#include "platform/Behaviour.h"

// The number label of a level marker in the world: it sits on a text-mesh
// child of a marker named "Level" followed by the number, shows that number
// and nudges narrow digits to look centred.
class MapLevelNumber : public platform::Behaviour {
 public:
  static constexpr float kNudge = 0.05f;

  // The marker's number; 0 when its name holds no number.
  static int NumberOf(std::string name);
  // Sideways shift in world units for a number's digits.
  static float NudgeFor(int number);

  void Start() override;
};
