#pragma once

#include "platform/GameObject.h"
#include "platform/Ref.h"

// The ball waiting in the catapult dims while the finger is where letting go
// fires nothing, and brightens again once the finger is back where a release
// shoots. Only its colour changes: it stays where it is, so the launch point
// and the aim line are the same either way.
class CatapultBallCue {
 public:
  // How bright the ball gets at full dim, and how much it lets through.
  static constexpr float kDimmedBrightness = 0.55f;
  static constexpr float kDimmedAlpha = 0.75f;
  // Seconds to go from full colour to full dim, and back.
  static constexpr float kEaseSeconds = 0.15f;

  // Once a frame, with whether a release right now would fire nothing.
  void Follow(bool nothingFires, float deltaTime);
  // The finger is up: the ball takes its own colour back at once, so a shot
  // released in this frame never flies dimmed.
  void Restore();

 private:
  static platform::GameObject* ReadyBall();
  static bool HasLeftTheCatapult(const platform::GameObject& held);
  static void Tint(platform::GameObject& held, float dimming);

  platform::Ref<platform::GameObject> held;
  float dim = 0;
};
