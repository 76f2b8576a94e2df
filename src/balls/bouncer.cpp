/*
 * Moves a ball to a destination by tween or by a stepped coroutine, and finds the cell it takes
 * when the grid drops. Each tweened move first records its start, target and time, and
 * bonceCoroutine interpolates from those same fields. Delayed calls and tween completions come
 * back by name through CallMethod. The neighbour helpers pass their work on to SupportSearch.
 */
#include "balls/bouncer.h"

#include <algorithm>

#include "balls/BallState.h"
#include "balls/Grid.h"
#include "balls/SupportSearch.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/NamedMethods.h"
#include "platform/Physics2D.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "session/LevelSession.h"

using platform::GameObject;
using platform::Vec3;

void bouncer::Start() {
  // The pause flag is copied once here; bonceCoroutine tests this copy, not the session.
  if (const LevelSession* session = LevelSession::Current()) isPaused = session->isPaused;
  // With the target at the ball's own position, bonceCoroutine ends at once until a move is
  // recorded.
  targetPrepare = transform().position();
}

bool bouncer::CallMethod(std::string_view method) {
  // These strings must match the names given to Invoke and to the tween, so a renamed method needs
  // its entry and its callers changed together.
  static const platform::NamedMethods<bouncer> methods{
      {"newBall", &bouncer::newBall},
      {"delayedBonceToCatapultCoroutine", &bouncer::delayedBonceToCatapultCoroutine}};
  return methods.Call(*this, method);
}

void bouncer::RecordMoveTo(Vec3 destination) {
  tempPosition = transform().position();
  targetPrepare = destination;
  startBounce = true;
  startTime = platform::Time::time();
}

void bouncer::bounceToCatapult(Vec3 vector3) {
  RecordMoveTo(vector3);
  platform::Tween::MoveTo(gameObject(), vector3, kMoveSeconds, platform::Ease::Linear, "newBall");
  LevelSession::Current()->waitForAnim = false;
}

void bouncer::bounceTo(Vec3 vector3) {
  // The move is recorded even when the game state then starts no tween.
  RecordMoveTo(vector3);
  LevelSession* session = LevelSession::Current();
  if (!session) return;
  if (session->GameStatus() == GameState::Playing) {
    platform::Tween::MoveTo(gameObject(), vector3, kMoveSeconds);
  } else if (session->GameStatus() == GameState::Win) {
    platform::Tween::MoveTo(gameObject(), vector3, kImmediateSeconds);
  }
}

void bouncer::newBall() {
  if (BallState* own = GetComponent<BallState>()) own->newBall = true;
  LevelSession::Current()->waitForAnim = false;
}

void bouncer::delayedBonceToCatapultCoroutine() {
  transform().SetPosition(targetPrepare);
  if (BallState* own = GetComponent<BallState>()) own->newBall = true;
}

platform::Routine bouncer::bonceToCatapultCoroutine() {
  // The routine itself ends after 0.2 s, while the jump to targetPrepare is set for 0.5 s.
  Invoke("delayedBonceToCatapultCoroutine", 0.5f);
  co_await platform::WaitForSeconds{0.2f};
}

platform::Routine bouncer::bonceCoroutine() {
  constexpr float kStepSeconds = 1.0f / 30.0f;
  for (;;) {
    const BallState* own = GetComponent<BallState>();
    const bool farFromTarget = Vec3::Distance(transform().position(), targetPrepare) > 1;
    if (!farFromTarget || isPaused || (own && own->setTarget)) co_return;
    // A whole move would take 0.5 s, so 0.25 s gives a blend of 0.5. The loop stops within 1 unit
    // of the target: a 4-unit move ends at a blend of about 0.75.
    const float blend = 2 * (platform::Time::time() - startTime);
    transform().SetPosition(Vec3::Lerp(tempPosition, targetPrepare, std::clamp(blend, 0.0f, 1.0f)));
    co_await platform::WaitForSeconds{kStepSeconds};
  }
}

void bouncer::dropDown() {
  const Vec3 own = transform().position();
  for (platform::Collider2D* hit :
       platform::Physics2D::OverlapCircleAll(own.xy(), kDropSearchRadius, 1 << kMeshLayer)) {
    const Grid* cell = hit->gameObject().GetComponent<Grid>();
    if (!cell) continue;
    const Vec3 cellPos = hit->transform().position();
    const Vec3 unshifted{own.x - cell->offset, own.y, own.z};
    const bool nearEnough = Vec3::Distance(unshifted, cellPos) <= kDropCellDistance;
    // The margin keeps cells of the ball's own row out. With the ball at y = 1.05, a cell at 1.0
    // fails (1.1 is not below 1.05) and one at 0.3 passes.
    const bool inLowerRow = cellPos.y + kLowerRowMargin < own.y;
    if (!nearEnough || !inLowerRow) continue;
    const float x = cell->offset <= 0 ? cellPos.x : own.x + cell->offset;
    bounceTo({x, cellPos.y, own.z});
    return;
  }
}

void bouncer::connectNearBalls() {
  nearBalls = SupportSearch::NearBalls(transform().position().xy());
  // The count is a snapshot taken with the list; code that changes nearBalls must update it too.
  countNEarBalls = static_cast<int32_t>(nearBalls.size());
}

bool bouncer::checkNearestBall(ObjectList& b) { return SupportSearch::CheckNearestBall(*this, b); }

bouncer::ObjectList& bouncer::addFrom(const ObjectList& b, ObjectList& b2) {
  return SupportSearch::AddMissing(b, b2);
}

bool bouncer::findInArray(const ObjectList& b, const GameObject* destObj) {
  return SupportSearch::Contains(b, destObj);
}
