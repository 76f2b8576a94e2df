/*
 * Turns a Rounded level's wheel: Rotate works out a target rotation from where a shot stuck, and
 * Update eases the transform towards it.
 */
#include "levels/LockLevelRounded.h"

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "session/LevelSession.h"
#include "sound/SoundBase.h"

using platform::Quaternion;
using platform::Vec2;
using platform::Vec3;

void LockLevelRounded::Start() {
  Instance = this;
  staticPos = transform().position();
  newRot = Quaternion::Identity();
}

void LockLevelRounded::Rotate(Vec3 /*dir*/, Vec3 ballPos) {
  const platform::GameObject& catapult = *LevelSession::Current()->boxCatapult;
  const Vec3 wheel = transform().position();
  const Vec2 shotPath = (catapult.transform().position() - ballPos).xy();
  const Vec2 radius = (ballPos - wheel).xy();
  angle = Vec2::Angle(shotPath, radius) * kTurnFactor;
  if (wheel.x < ballPos.x) angle = -angle;
  // Built on the rotation reached so far, so a new hit replaces whatever turn was still to come.
  newRot = transform().rotation() * Quaternion::AngleAxis(angle, {0, 0, -1});
  addForce = true;
  SoundBase::Play(&SoundBase::kreakWheel);
}

void LockLevelRounded::Update() {
  const Quaternion current = transform().rotation();
  if (current == newRot) return;
  // Covers a deltaTime share of the remaining gap, 2% at 0.02 s, so the turn slows near its end.
  transform().SetRotation(Quaternion::Lerp(current, newRot, platform::Time::deltaTime()));
}
