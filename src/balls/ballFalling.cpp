#include <utility>

#include "balls/Grid.h"
#include "balls/SupportSearch.h"
#include "balls/ball.h"
#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Rigidbody2D.h"
#include "platform/Time.h"
#include "session/LevelValues.h"
#include "vocabulary/FieldStats.h"
#include "vocabulary/ObjectNames.h"

using platform::Vec3;

namespace {

constexpr float kFallingRadius = 0.3f;
// The sideways kick of a falling ball: an integer from -2 to 1.
constexpr int kKickMin = -2;
constexpr int kKickEnd = 2;

constexpr float kPushFallDelay = 0.4f;

}  // namespace

// ===========================================================================
// [SECTION] Neighbours and the support search
// ===========================================================================

void ball::connectNearBalls() {
  nearBalls = SupportSearch::NearBalls(transform().position().xy());
  takeNearBalls();
}

void ball::takeNearBalls() { countNEarBalls = static_cast<int32_t>(nearBalls.size()); }

bool ball::checkNearestBall(ObjectList& b) { return SupportSearch::CheckNearestBall(*this, b); }

// ===========================================================================
// [SECTION] Falling
// ===========================================================================

void ball::FreeCell() {
  Grid* cell = mesh ? mesh->GetComponent<Grid>() : nullptr;
  // A cell that has since taken another ball keeps it.
  if (cell && cell->Busy() == &gameObject()) cell->SetBusy(nullptr);
}

void ball::MakeFallingBody() {
  auto* body = GetComponent<platform::Rigidbody2D>();
  if (!body) body = gameObject().AddComponent<platform::Rigidbody2D>();
  body->SetIsKinematic(false);
  body->SetGravityScale(1);
  body->SetFreezeRotation(false);
  const int kick = platform::Random::Range(kKickMin, kKickEnd);
  body->SetVelocity(body->velocity() + platform::Vec2{static_cast<float>(kick), 0});
  if (auto* circle = GetComponent<platform::CircleCollider2D>()) {
    circle->SetEnabled(true);
    circle->SetIsTrigger(false);
    circle->SetRadius(kFallingRadius);
  }
  // The cell-sized trigger only mattered to the ball's own (now switched off) hooks;
  // left on, hundreds of falling balls touch each other four times over.
  if (auto* box = GetComponent<platform::BoxCollider2D>()) box->SetEnabled(false);
}

void ball::StartFall() {
  SetEnabled(false);
  FreeCell();
  if (!gameObject().IsAlive() || gameObject().destroyRequested()) return;
  // The win may push a ball that is already falling; it is one fall.
  if (!falling) ++FieldStats::fallen;
  if (isTarget && LevelValues::mode == ModeGame::Vertical) {
    if (const platform::Template star = platform::Resources::LoadTemplate("Prefabs/TargetStar")) {
      platform::Instantiate(star, transform().position());
    }
  } else if (isTarget && LevelValues::mode == ModeGame::Animals) {
    StartCoroutine(FlyToTarget());
  }
  setTarget = false;
  // Out of the grid for good: no parent, no colour, its own layer.
  transform().SetParent(nullptr, true);
  gameObject().SetLayer(kFallingLayer);
  gameObject().SetTag(std::string(tags::kBall));
  MakeFallingBody();
  falling = true;
}

void ball::PushBallAFterWin() {
  if (auto* box = GetComponent<platform::BoxCollider2D>()) {
    box->SetOffset({0, 0});
    box->SetSize(kGridBoxSize);
  }
  setTarget = true;
  startTime = platform::Time::time();
  target = Vec3{};
  Invoke("StartFall", kPushFallDelay);
}
