#pragma once

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Text.h"

// One level button of the map: its number once the level is open, a lock
// while it is closed, and its stars in the children "Star1" to "Star3".
// A level is open when the level before it has a stored score above 0.
class Level : public platform::Behaviour {
 public:
  static constexpr int kStars = 3;

  // 1-based; set right after the button is made.
  int number = 0;
  platform::Ref<platform::Text> label;
  platform::Ref<platform::GameObject> lockimage;

  // Level 1, or a level whose previous one was won.
  static bool IsOpen(int number);
  // The press handler: chooses this level on the map.
  void StartLevel();

  void Start() override;

 private:
  void ShowStars();
};
