#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "balls/ColourFlood.h"
#include "balls/ball.h"
#include "balls/bouncer.h"
#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "session/LevelSession.h"
#include "session/LevelValues.h"
#include "sound/SoundBase.h"
#include "vocabulary/BallColor.h"
#include "vocabulary/FieldStats.h"
#include "vocabulary/ObjectNames.h"

using platform::GameObject;
using platform::Vec3;

namespace {

constexpr size_t kMinGroup = 3;

// Big groups pop in bursts; very big ones may cheer "perfect".
constexpr size_t kBurstGroup = 10;
constexpr int32_t kBurstSize = 20;
constexpr size_t kPerfectGroup = 11;
// The draw gives 0 to 9, so 6 and above is four chances in ten, drawn anew for each ball popped.
constexpr int kPerfectDrawEnd = 10;
constexpr int kPerfectDrawFrom = 6;
// The running score grows by a rising step once a few balls have popped.
constexpr int32_t kRateFrom = 4;
constexpr int32_t kRateStep = 10;

// The pop effect: a short swell, then the ball is gone.
constexpr float kGrowSeconds = 0.1f;
constexpr float kGrowScale = 1.2f;
constexpr float kEffectTowardsViewer = 20;
constexpr float kRemoveAfterPopSeconds = 1.0f;
constexpr int kDelayedPopMin = 2;
constexpr int kDelayedPopEnd = 10;

// The hit animation.
constexpr float kHitAnimRadius = 0.5f;
constexpr size_t kHitAnimMaxBalls = 50;
constexpr float kNeighbourForce = 0.15f;
constexpr float kPushPerForce = 0.1f;
// Grid balls sit about 0.67 apart: none pushes as if it were nearer than this,
// so a push stays a fifth of a unit at most.
constexpr float kNearestPushDistance = 0.5f;
constexpr float kSpeedPerForce = 5.0f;

constexpr float kRecolourRadius = 0.5f;

ball* BallOf(GameObject* object) { return object ? object->GetComponent<ball>() : nullptr; }

void SpawnAt(std::string_view resource, Vec3 position, GameObject* parent = nullptr) {
  const platform::Template effect = platform::Resources::LoadTemplate(resource);
  if (!effect) return;
  GameObject* made = platform::Instantiate(effect, position);
  if (made && parent) made->transform().SetParent(&parent->transform(), true);
}

// A boost shot has no colour: a rainbow given its "Ball" would read as no ball at all,
// so the chicken would fly with the rainbow still hanging.
bool LendsItsColour(const GameObject& shot) {
  const std::optional<BallColor> colour = BallColorFromName(shot.tag());
  return colour && *colour >= BallColor::blue && *colour <= BallColor::yellow;
}

// A repeated entry counts for the group's size but pops once.
ball::ObjectList WithoutRepeats(const ball::ObjectList& b) {
  ball::ObjectList unique;
  for (const ball::ObjectRef& entry : b) {
    if (!ball::findInArray(unique, entry.get())) unique.push_back(entry);
  }
  return unique;
}

}  // namespace

// ===========================================================================
// [SECTION] The match check
// ===========================================================================

void ball::checkNearestColor() {
  LevelSession& session = *LevelSession::Current();
  // Popped before it settled (swallowed by a black hole, taken by its own
  // blast, gone off the field): no longer on the field, it matches nothing.
  if (destroyed) {
    session.countOfPreparedToDestroy = 1;
    ++session.bounceCounter;
    session.SetComboCount(0);
    session.dropingDown = false;
    return;
  }
  GameObject& shot = gameObject();
  platform::Engine& engine = platform::Engine::Get();
  if (LendsItsColour(shot)) {
    for (GameObject* object : engine.ActiveObjects()) {
      if (object->layer() == kGridBallLayer &&
          object->name().find("Rainbow") != std::string::npos) {
        object->SetTag(shot.tag());
      }
    }
  }

  auto b = std::make_shared<ObjectList>(ColourFlood::GroupOf(shot));

  session.countOfPreparedToDestroy = static_cast<int>(b->size());
  if (b->size() >= kMinGroup) {
    session.SetComboCount(session.comboCount + 1);
    StartCoroutine(DestroyCor(b, kMatchPopSeconds));
    session.chickenCheckAsked.Emit();
  } else {
    ++session.bounceCounter;
    session.SetComboCount(0);
  }
  // The list pop sees the whole group only in its first step.
  b->clear();
  session.dropingDown = false;
  FindLight(&shot);
}

// ===========================================================================
// [SECTION] Popping
// ===========================================================================

void ball::StartPopOf(GameObject& obj) {
  // Off the grid layer, the ball no longer turns up in queries such as the recolouring and the hit
  // animation, though its object lives on for a while.
  if (obj.name().starts_with(object_names::kBallNamePrefix)) obj.SetLayer(kPoppedLayer);
  if (ball* popped = obj.GetComponent<ball>()) popped->StartCoroutine(popped->explode());
}

platform::Routine ball::DestroyCor(std::shared_ptr<ObjectList> b, float popDelay) {
  ++listPopsRunning_;
  const ObjectList list = WithoutRepeats(*b);
  LevelSession::Current()->bounceCounter = 0;
  int32_t scoreCounter = 0;
  int32_t rate = 0;
  int32_t soundPool = 0;
  for (const ObjectRef& entry : list) {
    GameObject* obj = entry.get();
    if (!obj) continue;
    StartPopOf(*obj);
    ++soundPool;
    if (auto* first = GetComponent<platform::Collider2D>()) first->SetEnabled(false);
    if (scoreCounter >= kRateFrom) {
      rate += kRateStep;
      scoreCounter += rate;
    }
    scoreCounter += kPopScore;
    if (b->size() >= kPerfectGroup &&
        platform::Random::Range(0, kPerfectDrawEnd) >= kPerfectDrawFrom) {
      LevelSession::Current()->perfect->SetActive(true);
    }
    if (ball* popped = BallOf(obj)) popped->SetDestroyed(true);
    // A big group pops in bursts of twenty, a small one a ball at a time.
    if (b->size() < kBurstGroup || soundPool % kBurstSize == 0) {
      co_await platform::WaitForSeconds{popDelay};
    }
  }
  LevelSession::Current()->scorePopupAsked.Emit(scoreCounter, transform().position());
  if (--listPopsRunning_ == 0 && removeAfterListPop_) platform::Destroy(&gameObject());
}

void ball::DestroySingle(GameObject* obj, float /*popDelay*/) {
  LevelSession& session = *LevelSession::Current();
  session.bounceCounter = 0;
  if (!obj) return;
  StartPopOf(*obj);
  ball* popped = BallOf(obj);
  if (obj->CompareTag("light")) {
    SoundBase::Play(&SoundBase::spark);
    if (popped) popped->DestroyLine();
  }
  if (popped) popped->SetDestroyed(true);
  session.scorePopupAsked.Emit(kPopScore, transform().position());
}

bool ball::PopCountedOnce() {
  if (popCounted_) return false;
  popCounted_ = true;
  return true;
}

platform::Routine ball::explode() {
  if (PopCountedOnce()) ++FieldStats::popped;
  const float t0 = platform::Time::time();
  const float end = t0 + kGrowSeconds;
  const Vec3 s0 = transform().localScale();
  if (auto* circle = GetComponent<platform::CircleCollider2D>()) circle->SetEnabled(false);
  if (auto* box = GetComponent<platform::BoxCollider2D>()) box->SetEnabled(false);
  while (platform::Time::time() < end && !isPaused) {
    const float blend = std::min((platform::Time::time() - t0) / kGrowSeconds, 1.0f);
    transform().SetLocalScale(Vec3::Lerp(s0, s0 * kGrowScale, blend));
    co_await platform::WaitForEndOfFrame{};
  }
  const Vec3 position = transform().position();
  SpawnAt("Particles/BubbleExplosion", position - Vec3{0, 0, kEffectTowardsViewer}, mesh.get());
  CheckNearCloud();
  // Not every pop asks for the chicken check; the wheel's last one must.
  if (LevelSession* session = LevelSession::Current()) session->chickenCheckAfterPopAsked.Emit();
  if (LevelValues::mode == ModeGame::Vertical && isTarget) SpawnAt("Prefabs/TargetStar", position);
  if (listPopsRunning_ > 0) {
    removeAfterListPop_ = true;
  } else {
    platform::Destroy(&gameObject(), kRemoveAfterPopSeconds);
  }
}

void ball::growUp() { StartCoroutine(explode()); }

void ball::growUpPlaySound() {
  const int n = platform::Random::Range(kDelayedPopMin, kDelayedPopEnd);
  // The delay runs from about 0.11 s for 9 to 0.5 s for 2. Invoke goes by name, so the string must
  // match the entry in ball::CallMethod.
  Invoke("growUpDelayed", 1.0f / static_cast<float>(n));
}

void ball::growUpDelayed() { StartCoroutine(explode()); }

void ball::SplashDestroy() {
  if (setTarget) LevelSession::Current()->newBall2 = nullptr;
  platform::Destroy(&gameObject());
}

void ball::destroy(const ObjectList& b, float popDelay) {
  StartCoroutine(DestroyCor(std::make_shared<ObjectList>(b), popDelay));
}

void ball::destroy(GameObject* obj) {
  if (!obj) return;
  if (obj->name().starts_with(object_names::kBallNamePrefix)) obj->SetLayer(kPoppedLayer);
  LevelSession& session = *LevelSession::Current();
  session.bounceCounter = 0;
  ball* popped = BallOf(obj);
  if (popped) {
    // The field only: the colliders stay on.
    popped->destroyed = true;
    popped->StartCoroutine(popped->explode());
  }
  session.burstAsked.Emit(obj);
}

void ball::destroy() {
  // Schedules a second explode on top of the one started next; popCounted_ keeps the ball from
  // being counted twice in FieldStats.
  growUpPlaySound();
  destroy(&gameObject());
}

// Every ball on the grid layer around this one becomes a new ball of a random colour.
void ball::changeNearestColor() {
  LevelSession* session = LevelSession::Current();
  if (!session) return;
  for (platform::Collider2D* hit : platform::Physics2D::OverlapCircleAll(
           transform().position().xy(), kRecolourRadius, 1 << kGridBallLayer)) {
    GameObject& old = hit->gameObject();
    // Without a grid builder nothing is recoloured.
    if (!session->MakeGridBall(old.transform().position())) return;
    platform::Destroy(&old);
  }
}

// ===========================================================================
// [SECTION] The hit animation
// ===========================================================================

void ball::PlayHitAnim(Vec3 newBallPos, ObjectList& animTable) {
  const auto hits = platform::Physics2D::OverlapCircleAll(transform().position().xy(),
                                                          kHitAnimRadius, 1 << kGridBallLayer);
  for (platform::Collider2D* hit : hits) {
    GameObject& other = hit->gameObject();
    if (findInArray(animTable, &other) || &other == &gameObject()) continue;
    if (animTable.size() >= kHitAnimMaxBalls) continue;
    if (ball* next = other.GetComponent<ball>()) {
      next->PlayHitAnimCorStart(newBallPos, kNeighbourForce, animTable);
    }
  }
  // The query finds this ball too; its own push comes from the first other one.
  const auto firstOther = std::find_if(hits.begin(), hits.end(), [this](platform::Collider2D* hit) {
    return &hit->gameObject() != &gameObject();
  });
  if (firstOther != hits.end() && !findInArray(animTable, &gameObject())) {
    PlayHitAnimCorStart((*firstOther)->transform().position(), 0, animTable);
  }
}

void ball::PlayHitAnimCorStart(Vec3 newBallPos, float force, ObjectList& animTable) {
  // A ball still moving from an earlier wave is skipped without being listed, and this wave does
  // not spread through it.
  if (animStarted) return;
  // Entered at once, so the wave never comes back to this ball.
  animStarted = true;
  animTable.emplace_back(&gameObject());
  StartCoroutine(PlayHitAnimCor(newBallPos, force));
  PlayHitAnim(newBallPos, animTable);
}

platform::Routine ball::PlayHitAnimCor(Vec3 newBallPos, float force) {
  // A chicken never moves, and it is never animated again.
  if (gameObject().CompareTag(tags::kChicken)) co_return;
  co_await platform::WaitForFixedUpdate{};
  const Vec3 position = transform().position();
  force += 1.0f / std::max(Vec3::Distance(position, newBallPos), kNearestPushDistance);
  Vec3 dir = position - newBallPos;
  const platform::Transform* parent = transform().parent();
  if (!parent) {
    animStarted = false;
    co_return;
  }
  // Undo a turning field's rotation: the push is made in local terms.
  const platform::Transform* grandparent = parent->parent();
  const float turn = grandparent ? grandparent->rotation().ZAngle() : 0;
  dir = platform::Quaternion::AngleAxis(turn, {0, 0, -1}).Rotate(dir).Normalized();

  const Vec3 p0 = transform().localPosition();
  const Vec3 turningPoint = p0 + dir * (force * kPushPerForce);
  const float v = force * kSpeedPerForce;
  if (std::isnan(turningPoint.x) || std::isnan(turningPoint.y) || std::isnan(v)) {
    transform().SetLocalPosition(p0);
    animStarted = false;
    co_return;
  }
  // Out to the turning point, then back from wherever the ball got to.
  Vec3 from = p0;
  Vec3 to = turningPoint;
  for (int leg = 0; leg < 2; ++leg) {
    const float t0 = platform::Time::time();
    float progress = 0;
    do {
      progress = (platform::Time::time() - t0) * v;
      transform().SetLocalPosition(Vec3::Lerp(from, to, std::clamp(progress, 0.0f, 1.0f)));
      co_await platform::WaitForEndOfFrame{};
      if (falling) co_return;
    } while (progress < 1);
    from = transform().localPosition();
    to = p0;
  }
  transform().SetLocalPosition(p0);
  animStarted = false;
}
