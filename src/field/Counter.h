#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/Text.h"

// A HUD label that shows what its object's name asks for ("Moves", "Score",
// "Target", "Level", "Lifes", "Gems", a boost count ...), rewritten every frame.
// It only displays; it never changes what it shows.
class Counter : public platform::Behaviour {
 public:
  platform::Ref<platform::Text> label;

  void Start() override;
  void Update() override;
  // Writes what it shows now, shown yet or not.
  void Refresh();

  // "+" (an invitation to buy) for a count of 0 or less, else the count.
  static std::string GetPlus(int boostCount);
  // The level's goal in words: "Clear the top", "Rescue the chicken", "Rescue the cubs".
  static std::string GetTarget();
  // The level's targets reached so far, and how many it takes to win.
  static int TargetsReached();
  static int TargetsNeeded();

 private:
  void ShowMoves();
};
