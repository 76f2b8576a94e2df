#pragma once

#include <functional>

#include "platform/Behaviour.h"

// The card a player sees while the video a gem pack asked for is loading. It
// covers the game, so nothing is pressed twice meanwhile; its Cancel button
// and the back key stop the wait.
class AdLoadingCard : public platform::Behaviour {
 public:
  // Puts the card up (once); `cancelled` runs when the player stops the wait.
  static void Show(std::function<void()> cancelled);
  // Takes the card down, if it is up.
  static void Hide();
  static bool showing();

  void Update() override;
  void OnDestroy() override;

 private:
  void Build();
  void Cancel();

  std::function<void()> cancelled_;
};
