/*
 * Either counts a target at once or flies its marker along two curves and then removes it. Start
 * moves the marker under the meshes object, if there is one, and chooses by the game state; both
 * paths raise the session's TargetCounter once.
 */
#include "field/SmoothMove.h"

#include "platform/AnimationCurve.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/SpriteRenderer.h"
#include "session/LevelSession.h"
#include "vocabulary/ObjectNames.h"

using namespace platform;

namespace {
constexpr float kArrivalTime = 0.5f;
constexpr float kDipTime = 0.2f;
constexpr float kDipDepth = 4;
constexpr float kMinSpeed = 0.4f;
constexpr float kMaxSpeed = 0.6f;

void CountTarget() { ++LevelSession::Current()->TargetCounter; }

bool Playing() { return LevelSession::Current()->GameStatus() == GameState::Playing; }
}  // namespace

void SmoothMove::Start() {
  Transform* marker = transform().parent();
  if (GameObject* meshes = Engine::Get().Find(object_names::kMeshesParent); marker && meshes) {
    marker->SetParent(&meshes->transform(), true);
  }
  // A marker made while the level is still being built counts as reached.
  if (Playing()) {
    StartCoroutine(StartMove());
  } else {
    CountTarget();
  }
}

Routine SmoothMove::StartMove() {
  if (auto* look = gameObject().GetComponent<SpriteRenderer>()) look->sortingLayerName = "UI layer";
  // Counted as the flight begins, so the total does not wait for the marker to arrive.
  CountTarget();
  const Vec3 from = transform().position();
  const AnimationCurve curveX({{0, from.x}, {kArrivalTime, targetPos.x}});
  AnimationCurve curveY({{0, from.y}, {kArrivalTime, targetPos.y}});
  // A third key between the two ends bends the path: from y 1 it passes -3 at t 0.2 and meets the
  // target height at 0.5.
  curveY.AddKey(kDipTime, from.y - kDipDepth);
  const double start = Engine::Get().time();
  const float speed = Random::Range(kMinSpeed, kMaxSpeed);
  while (true) {
    const float t = static_cast<float>(Engine::Get().time() - start) * speed;
    transform().SetPosition({curveX.Evaluate(t), curveY.Evaluate(t), 0});
    co_await WaitForEndOfFrame{};
    // With a speed of 0.4 to 0.6, the target is reached at t 0.5 after about 0.8 to 1.25 s, and
    // removal follows after about 1.7 to 2.5 s.
    if (t >= 1) {
      Transform* marker = transform().parent();
      // The parent is the whole marker; destroying only this child would leave it behind.
      Destroy(marker ? &marker->gameObject() : &gameObject());
      co_return;
    }
  }
}
