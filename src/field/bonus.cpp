/*
 * Sends a pick-up across the field from a random side and removes it when it is caught or has
 * passed the edge. Start fixes both ends of the drift, Update eases along it, and OnTriggerEnter
 * handles the catch.
 */
#include "field/bonus.h"

#include <string>

#include "balls/ball.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "session/LevelSession.h"
#include "vocabulary/ObjectNames.h"

using platform::Vec3;

namespace {
constexpr int kLowestStart = -2;
constexpr int kHighestStartEnd = 5;
constexpr float kDepth = -10;

bool NameHas(const platform::GameObject& object, std::string_view part) {
  return object.name().find(part) != std::string::npos;
}
}  // namespace

void bonus::Start() {
  timed = platform::Time::time();
  Vec3 at = transform().position();
  if (NameHas(gameObject(), object_names::kBonusScore)) {
    // Kept in `at` because both branches below take their height from it; other pick-ups stay at
    // the height they had.
    at = {at.x, static_cast<float>(platform::Random::Range(kLowestStart, kHighestStartEnd)),
          kDepth};
    transform().SetPosition(at);
  }
  revertButterFly = platform::Random::Range(0, 2);
  const float depth = transform().localScale().z;
  if (revertButterFly == 1) {
    transform().SetPosition({kStartX, at.y, kDepth});
    // From 3 to -5, or mirrored from -3 to 5: the target lies beyond the limit of 4, so the
    // pick-up crosses that limit before it could come to rest.
    target = {kStartX - kDriftLength, at.y, depth};
  } else {
    const Vec3 scale = transform().localScale();
    transform().SetLocalScale({-scale.x, scale.y, scale.z});
    transform().SetPosition({-kStartX, at.y, kDepth});
    target = {-kStartX + kDriftLength, at.y, depth};
  }
}

void bonus::Update() {
  // The share is taken of the distance still left, and it grows with age: 0.02 after one second,
  // 0.1 after five. The drift therefore starts slowly.
  const float share = (platform::Time::time() - timed) * kEasePerSecond;
  transform().SetPosition(Vec3::Lerp(transform().position(), target, share));
  const float x = transform().position().x;
  if (x < -kLeaveX || x > kLeaveX) platform::Destroy(&gameObject());
}

void bonus::OnTriggerEnter(platform::Collider2D& other) {
  platform::GameObject& object = other.gameObject();
  if (!object.name().starts_with("ball")) return;
  const ball* shot = object.GetComponent<ball>();
  if (!shot || !shot->setTarget) return;
  if (NameHas(gameObject(), object_names::kBonusLiana)) {
    LevelSession& session = *LevelSession::Current();
    // With ElectricBoost already set the vine is not switched again, yet the pick-up is still used
    // up.
    if (!session.ElectricBoost) session.SwitchVine();
  }
  platform::Destroy(&gameObject());
}
