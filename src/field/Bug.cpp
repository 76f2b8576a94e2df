/*
 * Runs a spider from arrival to departure. Start picks its kind from the combo and sends it to a
 * random free place, and being a child of that place is what marks the place as taken. A ball's
 * strike then scores, plays sounds and starts a recoil around the place's centre. MoveOut detaches
 * the spider and lets it jump off before it is destroyed. The motions are coroutines driven by
 * elapsed time, and the recoil uses the lost parent as its signal to stop.
 */
#include "field/Bug.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>
#include <vector>

#include "balls/ball.h"
#include "platform/AnimationCurve.h"
#include "platform/CircleCollider2D.h"
#include "platform/Collision2D.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "session/LevelSession.h"
#include "sound/SoundBase.h"
#include "vocabulary/FieldStats.h"
#include "vocabulary/ObjectNames.h"

using platform::AnimationCurve;
using platform::GameObject;
using platform::Routine;
using platform::Vec3;

namespace {

// The arc to a place rises this far above the start halfway.
constexpr float kArcHeight = 3;
constexpr float kMinArrivalSpeed = 0.4f;
// Speeds are flight fractions per second, so an arrival takes between about 1.7 and 2.5 s.
constexpr float kMaxArrivalSpeed = 0.6f;
// The swish plays while the flight is in this short window (it may fall between frames).
constexpr float kSwishFrom = 0.8f;
// At speed 0.5 this window lasts 0.02 s.
constexpr float kSwishTo = 0.81f;
// At most this many hit sounds in the counting window.
constexpr int kMaxHitSounds = 4;
constexpr float kSoundWindow = 0.3f;
// The squash and recoil.
constexpr float kRecoilDistance = 0.5f;
constexpr float kRecoilSpeed = 25;
constexpr float kSquashY = 0.8f;
constexpr float kStretchX = 1.2f;
// The jump off the screen.
constexpr float kLeaveSpeed = 0.6f;
constexpr float kLeaveHeight = 10;
constexpr std::size_t kDropClip = 5;
constexpr Vec3 kDropOffset{0, 1, 0};
// Combo counts that call stronger spiders.
constexpr int kKindOneEvery = 3;
constexpr int kKindTwoEvery = 5;

float Now() { return platform::Time::time(); }

bool IsNumber(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void Bug::Start() {
  // SelectPlace walks the children of this object, so it has to be found first.
  spiders = platform::Engine::Get().Find(object_names::kSpiders);
  assert(spiders && LevelSession::Current() &&
         "the scene builds the spiders' places and the field");
  ChangeColor(0);
  const int combo = LevelSession::Current()->comboCount;
  // The later call wins: combo 3 gives kind 1, combo 5 gives kind 2, and 15, a multiple of both,
  // gives kind 2. The test for at least 1 is needed because 0 % 3 is also 0.
  if (combo >= 1 && combo % kKindOneEvery == 0) ChangeColor(1);
  if (combo >= 1 && combo % kKindTwoEvery == 0) ChangeColor(2);
  SelectPlace();
}

void Bug::ChangeColor(int i) {
  // The kind changes even when there is no picture for it, since scoring depends on the number
  // alone.
  color = i;
  auto* look = GetComponent<platform::SpriteRenderer>();
  if (look && i >= 0 && static_cast<std::size_t>(i) < textures.size()) {
    look->sprite = textures[static_cast<std::size_t>(i)];
  }
}

void Bug::SelectPlace() {
  std::vector<GameObject*> free;
  for (GameObject* place : spiders->transform().children()) {
    if (place->transform().childCount() == 0) free.push_back(place);
  }
  // No place to go: the spider never comes.
  if (free.empty()) {
    platform::Destroy(&gameObject());
    return;
  }
  // The pick indexes the list directly, so the upper bound has to be exclusive.
  const int pick = platform::Random::Range(0, static_cast<int>(free.size()));
  StartCoroutine(MoveToPlace(free[static_cast<std::size_t>(pick)]));
}

Routine Bug::MoveToPlace(platform::Ref<GameObject> place) {
  transform().SetParent(&place->transform(), true);
  // Read after the parenting, so the start is relative to the place and local (0, 0) is the place
  // itself.
  const Vec3 from = transform().localPosition();
  const AnimationCurve curveX({{0, from.x}, {1, 0}});
  AnimationCurve curveY({{0, from.y}, {1, 0}});
  // From a local y of -4 the path passes -1 halfway and ends at 0.
  curveY.AddKey(0.5f, from.y + kArcHeight);
  const float start = Now();
  const float speed = platform::Random::Range(kMinArrivalSpeed, kMaxArrivalSpeed);
  for (;;) {
    const float t = (Now() - start) * speed;
    transform().SetLocalPosition({curveX.Evaluate(t), curveY.Evaluate(t), 0});
    co_await platform::WaitForEndOfFrame();
    if (t >= 1) {
      // The circle turns solid only on arrival; a trigger does not raise the collision callback
      // that scores a strike.
      if (auto* body = GetComponent<platform::CircleCollider2D>()) body->SetIsTrigger(false);
      co_return;
    }
    if (t > kSwishFrom && t < kSwishTo) SoundBase::Play(&SoundBase::swish, 0);
  }
}

void Bug::MoveOut() {
  // Leave the place at once so the next gathering no longer finds this spider.
  transform().SetParent(nullptr);
  StartCoroutine(MoveOutCor());
}

Routine Bug::MoveOutCor() {
  SoundBase::Play(&SoundBase::bugDissapier);
  // The spider has no parent by now, so these are world heights. The jump ends at y = 10 after
  // about 1.7 s.
  const float y0 = transform().position().y;
  AnimationCurve curveY({{0, y0}, {1, kLeaveHeight}});
  curveY.AddKey(0.5f, y0 + kArcHeight);
  const float start = Now();
  for (;;) {
    const float t = (Now() - start) * kLeaveSpeed;
    transform().SetPosition({transform().position().x, curveY.Evaluate(t), 0});
    if (t >= 1) break;
    co_await platform::WaitForEndOfFrame();
  }
  transform().SetParent(nullptr);
  platform::Destroy(&gameObject());
}

void Bug::OnCollisionEnter(const platform::Collision2D& collision) {
  GameObject* other = collision.gameObject;
  if (!other || other->name().find("ball") == std::string::npos) return;
  LevelSession& session = *LevelSession::Current();
  StartCoroutine(SoundsCounter());
  if (session.bugSounds <= kMaxHitSounds) SoundBase::Play(&SoundBase::bug);
  ++FieldStats::bugHits;
  int hits = 1;
  if (ball* striker = other->GetComponent<ball>()) {
    // The hit count lives on the ball, so it carries over from one spider to the next. A ball's
    // third hit, on a kind 1 spider, asks for 25 * 3 * 2 = 150 points.
    striker->SetHitBug1(striker->HitBug1() + 1);
    hits = striker->HitBug1();
  }
  session.scorePopupAsked.Emit(score * hits * (color + 1), transform().position());
  StartCoroutine(StartAnim(other->transform().position()));
  // This follows the score popup, so the strike still earns the factor 3 of kind 2. Dropping to
  // kind 1 means the extra ball falls once per spider unless its kind is raised again.
  if (color == 2) {
    SoundBase::Play(&SoundBase::combo, kDropClip);
    ChangeColor(1);
    DropExtraBall();
  }
}

void Bug::DropExtraBall() {
  LevelSession::Current()->DropSpiderBall(transform().position() + kDropOffset);
}

Routine Bug::StartAnim(Vec3 dir) {
  const Vec3 away = (transform().position() - dir).Normalized();
  const Vec3 from = transform().localPosition();
  const Vec3 target = from + away * kRecoilDistance;
  // If the two centres coincide there may be no usable direction; a target that is not finite ends
  // the recoil before any position is written.
  if (!IsNumber(target)) co_return;
  const AnimationCurve squashY({{0, 1}, {1, kSquashY}});
  const AnimationCurve stretchX({{0, 1}, {1, kStretchX}});
  const AnimationCurve backY({{0, kSquashY}, {1, 1}});
  const AnimationCurve backX({{0, kStretchX}, {1, 1}});
  // The object can be destroyed during a wait, so this reference is tested after each one, before
  // the transform is touched.
  platform::Ref<GameObject> self = &gameObject();
  float start = Now();
  for (float t = 0; t < 1;) {
    // At speed 25 each half takes about 0.04 s. The last pass has t at 1 or more, and the clamp
    // sets the position exactly on the end point.
    t = (Now() - start) * kRecoilSpeed;
    transform().SetLocalPosition(Vec3::Lerp(from, target, std::min(t, 1.0f)));
    transform().SetLocalScale({stretchX.Evaluate(t), squashY.Evaluate(t), 1});
    co_await platform::WaitForEndOfFrame();
    // A spider sent away mid-recoil has no place to spring back to.
    if (!self || !transform().parent()) co_return;
  }
  const Vec3 out = transform().localPosition();
  start = Now();
  for (float t = 0; t < 1;) {
    t = (Now() - start) * kRecoilSpeed;
    // The way back aims at the place's centre and not at the recorded start, so strikes that
    // overlap cannot push the spider off its place for good.
    transform().SetLocalPosition(Vec3::Lerp(out, Vec3{0, 0, 0}, std::min(t, 1.0f)));
    transform().SetLocalScale({backX.Evaluate(t), backY.Evaluate(t), 1});
    co_await platform::WaitForEndOfFrame();
    if (!self || !transform().parent()) co_return;
  }
}

Routine Bug::SoundsCounter() {
  platform::Ref<LevelSession> session = LevelSession::Current();
  // Each strike adds one now and takes it back 0.3 s later, so the count is the number of strikes
  // in that window.
  ++session->bugSounds;
  co_await platform::WaitForSeconds{kSoundWindow};
  // The level may have ended meanwhile.
  if (session) --session->bugSounds;
}
