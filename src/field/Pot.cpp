/*
 * Turns a ball's collision into its removal, a splash, a sound and a score popup. OnCollisionEnter
 * first takes the ball out of play and then calls PlaySplash, which also starts SoundsCounter. The
 * sound count lives on the session, so pots share one limit. These steps need a current session.
 */
#include "field/Pot.h"

#include <cassert>
#include <string>

#include "balls/ball.h"
#include "platform/Collider2D.h"
#include "platform/Collision2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"
#include "session/LevelSession.h"
#include "sound/SoundBase.h"
#include "vocabulary/ObjectNames.h"

using namespace platform;

namespace {
// At most this many pop sounds start within the counting window.
constexpr int kMaxPopSounds = 4;
constexpr float kSoundWindow = 0.2f;
constexpr Vec3 kSplashOffset{-0.35f, 0.9f, 0};
constexpr float kSplashLifetime = 2;
constexpr Vec3 kPopupOffset{0, 1, 0};
}  // namespace

void Pot::Start() {
  assert(label && splashTemplate && "the scene gives the pot its label and its splash");
}

// Worked out anew each frame, so a changed factor shows at once: score 100 with doubleScore 2
// reads 200, the same product the popup is given.
void Pot::Update() { label->SetText(std::to_string(score * LevelSession::Current()->doubleScore)); }

void Pot::OnCollisionEnter(const Collision2D& collision) {
  GameObject* other = collision.gameObject;
  if (!other || other->name().find(object_names::kBallNamePrefix) == std::string::npos) return;
  if (auto* b = other->GetComponent<ball>()) b->SplashDestroy();
  // It must not touch anything else in the moment before it disappears.
  if (auto* body = other->GetComponent<Rigidbody2D>()) body->SetIsKinematic(true);
  if (collision.collider) collision.collider->SetEnabled(false);
  // Without contact points the zero vector is passed; the splash does not shift, because
  // PlaySplash places it from the pot's own position.
  PlaySplash(collision.pointCount > 0 ? collision.points[0] : Vec2{});
}

void Pot::PlaySplash(Vec2 /*pos*/) {
  StartCoroutine(SoundsCounter());
  LevelSession& session = *LevelSession::Current();
  if (session.potSounds < kMaxPopSounds) SoundBase::Play(&SoundBase::pops);
  GameObject* splash = Instantiate(splashTemplate, transform().position() + kSplashOffset);
  Destroy(splash, kSplashLifetime);
  session.scorePopupAsked.Emit(score * session.doubleScore, transform().position() + kPopupOffset);
}

Routine Pot::SoundsCounter() {
  // Held as a Ref so that the test after the wait can tell whether the session is gone.
  Ref<LevelSession> session = LevelSession::Current();
  ++session->potSounds;
  co_await WaitForSeconds{kSoundWindow};
  // The level may have ended meanwhile.
  if (session) --session->potSounds;
}
