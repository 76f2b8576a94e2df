/*
 * Eases the tint of the ball in the catapult towards dim or full colour, frame by frame. Follow
 * looks the ball up anew each time and remembers the tinted one, so that Restore can undo the
 * tint.
 */
#include "field/CatapultBallCue.h"

#include <algorithm>

#include "balls/Grid.h"
#include "balls/ball.h"
#include "platform/SpriteRenderer.h"
#include "session/LevelSession.h"

using platform::GameObject;

void CatapultBallCue::Follow(bool nothingFires, float deltaTime) {
  GameObject* ready = ReadyBall();
  // A ball that was shot or swapped away takes its own colour with it at once.
  if (held && (held.get() != ready || HasLeftTheCatapult(*held))) Restore();
  if (!ready || HasLeftTheCatapult(*ready)) return;
  const float goal = nothingFires ? 1.0f : 0.0f;
  if (dim == goal && (held || goal == 0)) return;
  // A frame of 0.03 s moves the dimming by 0.2, so full dim takes five such frames.
  const float step = deltaTime / kEaseSeconds;
  dim = goal > dim ? std::min(goal, dim + step) : std::max(goal, dim - step);
  held = ready;
  Tint(*ready, dim);
  if (dim == 0) held = nullptr;
}

GameObject* CatapultBallCue::ReadyBall() {
  // The aim's own tests build it without a field.
  const LevelSession* session = LevelSession::Current();
  const Grid* box =
      session && session->boxCatapult ? session->boxCatapult->GetComponent<Grid>() : nullptr;
  return box ? box->Busy() : nullptr;
}

bool CatapultBallCue::HasLeftTheCatapult(const GameObject& ready) {
  const auto* behaviour = ready.GetComponent<ball>();
  return behaviour && (behaviour->launched || behaviour->setTarget);
}

void CatapultBallCue::Tint(GameObject& ready, float dimming) {
  auto* look = ready.GetComponent<platform::SpriteRenderer>();
  if (!look) return;
  // Half dimming gives a brightness of 0.775 and an alpha of 0.875.
  const float brightness = 1 - dimming * (1 - kDimmedBrightness);
  const float alpha = 1 - dimming * (1 - kDimmedAlpha);
  look->color = {brightness, brightness, brightness, alpha};
}

void CatapultBallCue::Restore() {
  if (held) Tint(*held, 0);
  held = nullptr;
  dim = 0;
}
