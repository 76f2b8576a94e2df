#include "balls/ball.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>

#include "balls/Grid.h"
#include "balls/SupportSearch.h"
#include "balls/bouncer.h"
#include "platform/AnimationCurve.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/CircleCollider2D.h"
#include "platform/Collision2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/NamedMethods.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "session/FieldValues.h"
#include "session/LevelSession.h"
#include "session/LevelValues.h"
#include "sound/SoundBase.h"
#include "vocabulary/FieldStats.h"
#include "vocabulary/ObjectNames.h"

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr int32_t kHitBugCap = 3;

// The cell search: a tight look first, then an ever wider ring.
constexpr float kCellProbeRadius = 0.1f;
constexpr float kFirstSearchRadius = 0.2f;
constexpr float kSearchRadiusStep = 0.2f;
constexpr float kSettleSeconds = 0.5f;

constexpr float kCrossProbeRadius = 0.1f;

// Grid neighbours sit 0.67 apart; the next ring starts at 1.16.
constexpr float kBesideTouchedDistance = 0.8f;

// A rescued target dips, then rises to the counter at the top right.
constexpr float kFlyTurnSeconds = 0.5f;
constexpr float kFlyDipSeconds = 0.2f;
constexpr float kFlyDip = 1.0f;
constexpr float kFlySeconds = 0.6f;
constexpr float kFlySpinPerFrame = -10.0f;

constexpr float kAllowLaunchSeconds = 2.0f;

bool Contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

bool StateIs(GameState state) { return LevelSession::Current()->GameStatus() == state; }

// A popped ball lingers a second for its effect; its cell is free already.
bool HoldsAStandingBall(const Grid& cell) {
  const GameObject* held = cell.Busy();
  const ball* heldBall = held ? held->GetComponent<ball>() : nullptr;
  return held && !(heldBall && heldBall->Destroyed());
}

// The chicken check's wait is play as well: the specials act the same in it.
bool InPlay() { return StateIs(GameState::Playing) || StateIs(GameState::WaitForChicken); }

}  // namespace

// ===========================================================================
// [SECTION] Start-up, properties, named calls, list helpers
// ===========================================================================

void ball::Start() {
  meshPos = kNoMeshPos;
  dropTarget = transform().position();
  // A ball built alone (the look's and the rules' own tests) has no level.
  if (const LevelSession* session = LevelSession::Current()) {
    GameObject* rabbitObject = platform::Engine::Get().Find(object_names::kRabbit);
    assert(rabbitObject && platform::Camera::main() &&
           "the scene builds the rabbit and the camera");
    rabbit = rabbitObject->GetComponent<platform::Animation>();
    Meshes = session->Balls;
    bottomBorder = session->bottomBorder;
    topBorder = session->topBorder;
    leftBorder = session->leftBorder;
    rightBorder = session->rightBorder;
    worldTop = session->worldTop;
    worldSide = session->worldSide;
    isPaused = session->isPaused;
  }
}

void ball::SetDestroyed(bool value) {
  if (value) {
    if (auto* box = GetComponent<platform::BoxCollider2D>()) box->SetEnabled(false);
    if (auto* renderer = GetComponent<platform::SpriteRenderer>()) renderer->enabled = false;
  }
  destroyed = value;
}

void ball::SetHitBug1(int32_t value) {
  if (value < kHitBugCap) HitBug = value;
}

bool ball::CallMethod(std::string_view method) {
  static const platform::NamedMethods<ball> methods{{"StartFall", &ball::StartFall},
                                                    {"CanceltouchedSide", &ball::CanceltouchedSide},
                                                    {"growUpDelayed", &ball::growUpDelayed}};
  return methods.Call(*this, method);
}

bool ball::findInArray(const ObjectList& b, const GameObject* destObj) {
  return SupportSearch::Contains(b, destObj);
}

ball::ObjectList& ball::addFrom(const ObjectList& b, ObjectList& b2) {
  return SupportSearch::AddMissing(b, b2);
}

// ===========================================================================
// [SECTION] Launch and flight
// ===========================================================================

void ball::Update() {
  if (ReleasedForShot()) Launch();
  RegulateFlight();
  if (setTarget) triggerEnter();
  LeaveFieldIfFireBall();
}

bool ball::ClickOnGUI(Vec3 /*pointer*/) { return platform::UI::IsPointerOverUI(); }

// The conditions are tested in this order so a tap on a button never shoots.
bool ball::ReleasedForShot() {
  if (!platform::Input::GetMouseButtonUp(0)) return false;
  if (ClickOnGUI(platform::Input::mousePosition()) || launched) return false;
  const LevelSession* session = LevelSession::Current();
  if (!session || setTarget || session->newBall2 || !newBall) return false;
  if (session->gameOver) return false;
  if (!StateIs(GameState::Playing) && !StateIs(GameState::WaitForChicken)) return false;
  // One shot flies at a time and its move is spent before the next may fly,
  // so a ball with no move left to pay for it stays in the catapult.
  if (LevelValues::LimitAmount() < 1) return false;
  const platform::Camera* camera = platform::Camera::main();
  // A lift in the bars beside the field is no aim at all.
  if (!camera->ViewportContains(platform::Input::mousePosition())) return false;
  worldPos = camera->ScreenToWorldPoint(platform::Input::mousePosition()).xy();
  if (worldPos.y <= kReleaseMinY) return false;
  return !FieldValues::StopControl;
}

void ball::Launch() {
  launched = true;
  rabbit->Play("rabbit_move");
  SoundBase::Play(&SoundBase::swish, 0);
  const Vec3 own = transform().position();
  mTouchOffsetX = worldPos.x - own.x;
  mTouchOffsetY = worldPos.y - own.y;
  const float angle = std::atan2(mTouchOffsetY, mTouchOffsetX);
  xOffset = std::cos(angle);
  yOffset = std::sin(angle);
  speed = {xOffset, yOffset};
  // A fire ball meets nothing physically: it burns through the grid.
  if (!fireBall) {
    if (auto* circle = GetComponent<platform::CircleCollider2D>()) circle->SetEnabled(true);
  }
  target = Vec3{worldPos.x, worldPos.y, 0};
  setTarget = true;
  startTime = platform::Time::time();
  dropTarget = own;
  LevelSession& session = *LevelSession::Current();
  session.newBall = &gameObject();
  session.newBall2 = &gameObject();
  ++FieldStats::shots;
  // The push only sets the direction; the regulation sets the speed. At up to
  // 20 units a second the shot crosses half a ball per step, so it is swept.
  if (auto* body = GetComponent<platform::Rigidbody2D>()) {
    body->SetCollisionDetectionMode(platform::Rigidbody2D::CollisionDetectionMode::Continuous);
    body->AddForce((target - dropTarget).xy());
  }
}

void ball::RegulateFlight() {
  const LevelSession* session = LevelSession::Current();
  if (!session || transform().position() == target || !setTarget) return;
  if (stopedBall || isPaused || session->dropDownTime >= platform::Time::time()) return;
  auto* body = GetComponent<platform::Rigidbody2D>();
  if (!body) return;
  Vec2 velocity = body->velocity();
  const float m = velocity.Length();
  if (m > kMaxSpeed) {
    velocity = velocity / (m / kMaxSpeed);
  } else if (m < kMinSpeed && m / kMinSpeed != 0) {
    velocity = velocity / (m / kMinSpeed);
  }
  // A nearly flat shot would run along the field for long.
  if (std::abs(velocity.y) < kMinVerticalSpeed) velocity.y *= kVerticalPush;
  body->SetVelocity(velocity);
  // Built only when someone reads it: this runs every frame of a flight.
  if (platform::DebugLogOn()) {
    char line[64];
    std::snprintf(line, sizeof line, "ball velocity (%.2f, %.2f)", velocity.x, velocity.y);
    platform::LogDebug(line);
  }
}

// Walls reflect a normal ball by physics; only a fire ball (no solid circle)
// and the one top bounce of a turning field are reflected here.
void ball::triggerEnter() {
  const Vec3 p = transform().position();
  auto* body = GetComponent<platform::Rigidbody2D>();
  // A shot bounced down off the top of a wheel can miss it; heading down
  // below the field it is lost just like a shot aimed low.
  const bool headingDown = target.y < 0 || (body && body->velocity().y < 0);
  // Over the walls of a field grown deep, or through one: nothing brings it back.
  const bool leftTheWorld = p.y >= worldTop || p.y <= -worldTop || std::abs(p.x) >= worldSide;
  if ((p.y <= bottomBorder && headingDown) || leftTheWorld) {
    StartCoroutine(explode());
    StopBall(false, nullptr);
    return;
  }
  const bool leftBounce = p.x <= leftBorder && target.x < 0;
  const bool rightBounce = p.x >= rightBorder && target.x > 0;
  if ((leftBounce || rightBounce) && !touchedSide && fireBall) {
    touchedSide = true;
    Invoke("CanceltouchedSide", kSideBounceGuardSeconds);
    target = Vec3{-target.x, target.y, 0};
    if (body) body->SetVelocity({-body->velocity().x, body->velocity().y});
  }
  if (p.y >= topBorder && target.y > 0 && LevelValues::mode == ModeGame::Rounded && !touchedTop) {
    touchedTop = true;
    if (body) body->SetVelocity({body->velocity().x, -body->velocity().y});
  }
}

void ball::LeaveFieldIfFireBall() {
  const float y = transform().position().y;
  if ((y > kFireBallLowY && y < kFireBallHighY) || !fireBall || destroyed) return;
  LevelSession& session = *LevelSession::Current();
  session.chickenCheckAsked.Emit();
  launched = false;
  setTarget = false;
  DestroySingle(&gameObject(), 0);
  // Ends the shot as a snap would.
  session.checkBall = &gameObject();
}

platform::Routine ball::AllowLaunchBall() {
  co_await platform::WaitForSeconds{kAllowLaunchSeconds};
  FieldValues::StopControl = false;
}

// ===========================================================================
// [SECTION] Contacts
// ===========================================================================

void ball::OnTriggerEnter(platform::Collider2D& other) { HandleContact(other); }

void ball::OnCollisionEnter(const platform::Collision2D& collision) {
  if (collision.collider) HandleContact(*collision.collider);
}

void ball::HandleContact(platform::Collider2D& other) {
  GameObject& otherObject = other.gameObject();
  const std::string& otherName = otherObject.name();
  if (Contains(otherName, object_names::kBallNamePrefix) && setTarget && !Contains(name(), "bug")) {
    HandleBallContact(otherObject);
  } else if (otherName.starts_with(object_names::kBallNamePrefix) && setTarget &&
             name().starts_with("bug")) {
    if (otherObject.tag() == tag()) platform::Destroy(&otherObject);
  } else if (otherName == object_names::kTopBorder && setTarget &&
             LevelValues::mode != ModeGame::Rounded && !findMesh) {
    StopBall(true, &otherObject);
    if (fireBall) {
      StartCoroutine(DestroyCor(std::make_shared<ObjectList>(fireballArray), kFireBallPopSeconds));
    }
  }
}

void ball::HandleBallContact(GameObject& other) {
  // A ball still in a catapult box, not part of the grid.
  if (const ball* otherBall = other.GetComponent<ball>(); otherBall && otherBall->enabled()) return;
  if (other.CompareTag(tags::kBlackHole) && InPlay()) {
    SwallowedBy(other);
    return;
  }
  if (!fireBall) {
    StopBall(true, &other);
    return;
  }
  BurnOrStop(other);
}

// Swallowed means gone: no cell, no match, only its own pop. A fire ball
// burns the hole on its way in, and what hung from the hole falls.
void ball::SwallowedBy(GameObject& hole) {
  SoundBase::Play(&SoundBase::black_hole);
  DestroySingle(&gameObject(), 0);
  if (fireBall) BurnOrStop(hole);
  // The tenth contact of a fire ball stops it as any contact would.
  if (findMesh) return;
  LevelSession& session = *LevelSession::Current();
  session.lastBall = transform().position();
  target = Vec3{};
  setTarget = false;
  newBall = false;
  if (auto* body = GetComponent<platform::Rigidbody2D>()) body->SetVelocity({});
  // The shot ends as after a snap: its move is spent and the field cleans up.
  session.checkBall = &gameObject();
  SetEnabled(false);
}

void ball::BurnOrStop(GameObject& other) {
  const std::string& otherTag = other.tag();
  if (Contains(otherTag, tags::kAnimal) || Contains(otherTag, tags::kEmpty) ||
      Contains(otherTag, tags::kChicken)) {
    return;
  }
  --fireBallLimit;
  if (fireBallLimit >= 1) {
    DestroySingle(&other, 0);
    return;
  }
  StopBall(true, &other);
  StartCoroutine(DestroyCor(std::make_shared<ObjectList>(fireballArray), kFireBallPopSeconds));
}

// ===========================================================================
// [SECTION] Stop, cell search and snap
// ===========================================================================

void ball::StopBall(bool pulltoMesh, GameObject* otherBall) {
  launched = true;
  LevelSession& session = *LevelSession::Current();
  session.lastBall = transform().position();
  session.SetGridColliders(true);
  target = Vec3{};
  setTarget = false;
  if (auto* body = GetComponent<platform::Rigidbody2D>()) body->SetVelocity({});
  findMesh = true;
  if (auto* box = GetComponent<platform::BoxCollider2D>()) {
    box->SetOffset({0, 0});
    box->SetSize(kGridBoxSize);
  }
  const auto* look = GetComponent<platform::SpriteRenderer>();
  if (look && !boosts.empty() && look->sprite == boosts[0]) DestroyAround();
  // The top border is no ball to sit beside.
  const bool touchedABall = otherBall && otherBall->GetComponent<ball>();
  if (pulltoMesh) StartCoroutine(pullToMesh(touchedABall ? otherBall : nullptr));
}

bool ball::ExamineCells(Vec2 centre, float radius, const ObjectRef& touched, ObjectRef& busyMesh) {
  bool found = false;
  for (platform::Collider2D* hit :
       platform::Physics2D::OverlapCircleAll(centre, radius, 1 << kMeshLayer)) {
    GameObject& cellObject = hit->gameObject();
    const Grid* cell = cellObject.GetComponent<Grid>();
    if (!cell) {
      DestroySingle(&gameObject(), 0);
      continue;
    }
    if (HoldsAStandingBall(*cell)) continue;
    stopedBall = true;
    findMesh = false;
    found = true;
    // The highest free cell wins; of equally high ones, one beside the ball the
    // shot touched (else it might snap in beside nothing and fall), then the later one.
    const Vec3 cellPos = cellObject.transform().position();
    const bool beside = touched && Vec3::Distance(cellPos, touched->transform().position()) <=
                                       kBesideTouchedDistance;
    const bool higher = meshPos.y < cellPos.y;
    if (higher || (meshPos.y == cellPos.y && (beside || !meshBesideTouched_))) {
      meshPos = cellPos;
      busyMesh = &cellObject;
      meshBesideTouched_ = beside;
    }
  }
  return found;
}

void ball::TakeCell(GameObject& cell) {
  if (Grid* grid = cell.GetComponent<Grid>()) {
    grid->SetBusy(&gameObject());
    if (bouncer* own = GetComponent<bouncer>()) own->offset = grid->offset;
  }
  if (LevelValues::mode == ModeGame::Rounded) {
    LevelSession::Current()->TurnWheel(target, transform().position());
  }
}

void ball::JoinGrid() {
  if (Meshes) transform().SetParent(&Meshes->transform(), true);
  if (auto* body = GetComponent<platform::Rigidbody2D>()) {
    // Held still until the body is gone at the end of the frame.
    body->SetVelocity({});
    body->SetIsKinematic(true);
    platform::Destroy(body);
  }
}

platform::Routine ball::pullToMesh(ObjectRef otherBall) {
  ObjectRef busyMesh;
  float searchRadius = kFirstSearchRadius;
  while (findMesh) {
    const Vec2 c = transform().position().xy();
    if (!ExamineCells(c, kCellProbeRadius, otherBall, busyMesh) && findMesh) {
      ExamineCells(c, searchRadius, otherBall, busyMesh);
    }
    if (GameObject* cell = busyMesh.get()) TakeCell(*cell);
    JoinGrid();
    co_await platform::WaitForFixedUpdate{};
    dropTarget = transform().position();
    if (findMesh) searchRadius += kSearchRadiusStep;
    co_await platform::WaitForFixedUpdate{};
  }
  LevelSession& session = *LevelSession::Current();
  session.relinkAsked.Emit();
  if (busyMesh) {
    session.animTable.clear();
    PlayHitAnim(transform().position(), session.animTable);
  }
  session.SetGridColliders(false);
  co_await platform::WaitForSeconds{kSettleSeconds};
}

void ball::FixedUpdate() {
  LevelSession* session = LevelSession::Current();
  if (!session || session->gameOver || !stopedBall) return;
  transform().SetPosition(meshPos);
  stopedBall = false;
  if (!newBall) return;
  newBall = false;
  gameObject().SetLayer(kGridBallLayer);
  session->checkBall = &gameObject();
  // From now on a grid ball: no per-frame logic.
  SetEnabled(false);
}

// ===========================================================================
// [SECTION] Field checks and the rescued target's flight
// ===========================================================================

void ball::CheckBallCrossedBorder() {
  const Vec2 centre = transform().position().xy();
  if (platform::Physics2D::OverlapCircle(centre, kCrossProbeRadius, 1 << kCrossBorderLayer) ||
      platform::Physics2D::OverlapCircle(centre, kCrossProbeRadius, 1 << kCatapultLayer)) {
    DestroySingle(&gameObject(), 0);
  }
}

platform::Routine ball::FlyToTarget() {
  LevelSession& session = *LevelSession::Current();
  if (session.TargetCounter < session.TotalTargets) ++session.TargetCounter;
  const Vec3 p = transform().position();
  const platform::AnimationCurve xCurve(
      {{0, p.x}, {kFlyTurnSeconds, LevelSession::kTargetCounterPos.x}});
  const platform::AnimationCurve yCurve({{0, p.y},
                                         {kFlyDipSeconds, p.y - kFlyDip},
                                         {kFlyTurnSeconds, LevelSession::kTargetCounterPos.y}});
  const float start = platform::Time::time();
  for (;;) {
    const float t = platform::Time::time() - start;
    if (t >= kFlySeconds) {
      platform::Destroy(&gameObject());
      co_return;
    }
    transform().SetPosition({xCurve.Evaluate(t), yCurve.Evaluate(t), 0});
    transform().RotateZ(kFlySpinPerFrame);
    co_await platform::WaitForEndOfFrame{};
  }
}
