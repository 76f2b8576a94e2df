/*
 * Flies a butterfly along one straight leg in small timed steps. Start picks the height and side
 * and hands the far end to bounceTo, which records the leg in fields and starts the coroutine that
 * walks it. The leg ends far outside the field, so Update removes the butterfly on the way; a
 * touch by a ball with setTarget removes it too.
 */
#include "field/butterfly.h"

#include <algorithm>

#include "balls/ball.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Routine.h"
#include "platform/Time.h"
#include "session/LevelSession.h"

using platform::Vec3;

namespace {
// Start heights: whole units from -2 to 4.
constexpr int kLowestStart = -2;
constexpr int kHighestStartEnd = 5;
constexpr float kDepth = -20;
constexpr float kArrivedWithin = 1;
constexpr float kStepSeconds = 0.02f;
}  // namespace

void butterfly::Start() {
  if (const LevelSession* session = LevelSession::Current()) {
    isPaused = session->isPaused;
    arcadeMode = session->arcadeMode;
  }
  const float r = static_cast<float>(platform::Random::Range(kLowestStart, kHighestStartEnd));
  Vec3 legEnd{};
  if (revertButterFly == 1) {
    transform().SetPosition({kStartX, r, kDepth});
    legEnd = {kStartX - kLegLength, r, 0};
  } else {
    const Vec3 scale = transform().localScale();
    transform().SetLocalScale({-scale.x, scale.y, scale.z});
    transform().SetPosition({-kStartX, r, kDepth});
    legEnd = {-kStartX + kLegLength, r, 0};
  }
  // The position must be set by now, since bounceTo takes it as the beginning of the leg.
  bounceTo(legEnd);
}

void butterfly::Update() {
  const float x = transform().position().x;
  if (x < -kLeaveX || x > kLeaveX) platform::Destroy(&gameObject());
}

void butterfly::OnTriggerEnter(platform::Collider2D& other) {
  platform::GameObject& object = other.gameObject();
  if (!object.name().starts_with("ball")) return;
  const ball* shot = object.GetComponent<ball>();
  if (shot && shot->setTarget) platform::Destroy(&gameObject());
}

void butterfly::flyTo(Vec3 vector) { bounceTo(vector); }

void butterfly::bounceTo(Vec3 vector3) {
  // Keeping the current depth drops the z passed in, so the arrival test measures distance across
  // the field only.
  targetPrepare = {vector3.x, vector3.y, transform().position().z};
  tempPosition = transform().position();
  startTime = platform::Time::time();
  // The coroutine reads the fields above at each step, so they must be filled first; a new leg
  // also redirects a flight in progress.
  StartCoroutine(bonceCoroutine());
}

platform::Routine butterfly::bonceCoroutine() {
  const float speed = arcadeMode ? kArcadeSpeed : 1.0f;
  for (;;) {
    if (Vec3::Distance(transform().position(), targetPrepare) <= kArrivedWithin || isPaused) {
      co_return;
    }
    // Position follows elapsed time, not the number of steps, so a late step catches up. The full
    // 18 units would take 1 s, or about 3.3 s at the arcade speed of 0.3.
    const float t = std::clamp((platform::Time::time() - startTime) * speed, 0.0f, 1.0f);
    transform().SetPosition(Vec3::Lerp(tempPosition, targetPrepare, t));
    co_await platform::WaitForSeconds{kStepSeconds};
  }
}
