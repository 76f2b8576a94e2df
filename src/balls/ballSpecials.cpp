/*
 * Gives balls their special effects: boost looks, blasts, line clears, light and cloud reactions,
 * and firework counting. The area effects share one path: a physics query limited to the grid-ball
 * layer, then a list holding each ball once, then the reaction. State common to the level, such as
 * the combo and firework counts, sits in the current LevelSession, which must exist before these
 * effects run. The blast pops its balls through a coroutine, while a line clear hands its list to
 * the session.
 */
#include <memory>
#include <string>
#include <string_view>

#include "balls/ColorBallScript.h"
#include "balls/ball.h"
#include "platform/CircleCollider2D.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/RaycastHit2D.h"
#include "platform/SpriteRenderer.h"
#include "session/LevelSession.h"
#include "sound/SoundBase.h"
#include "vocabulary/ObjectNames.h"

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr float kBlastRadius = 1.0f;
constexpr float kBlastPopSeconds = 0.001f;
// The fire ball flies above the grid.
constexpr int kFireBallSortingOrder = 10;
constexpr float kLightProbeRadius = 0.5f;
constexpr size_t kLightProbeMaxHits = 10;
constexpr float kLineHalfLength = 10.0f;
constexpr float kCloudRadius = 1.0f;
constexpr int kFireworkSounds = 2;

bool Contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

// The chicken check's wait is play as well: lights and clouds act the same in it.
bool InPlay() {
  const GameState state = LevelSession::Current()->GameStatus();
  return state == GameState::Playing || state == GameState::WaitForChicken;
}

// Chickens and placeholders outlast every blast.
bool Unbreakable(const GameObject& other) {
  const std::string& tag = other.tag();
  return tag == tags::kChicken || Contains(tag, tags::kAnimal) || Contains(tag, tags::kEmpty);
}

// A grid ball has a box and a circle: a query meets most balls twice, but each ball reacts once.
ball::ObjectList BallsOf(const std::vector<platform::Collider2D*>& hits) {
  // Balls keep the order of their first hit, which matters to a caller that cuts the list short.
  ball::ObjectList balls;
  for (platform::Collider2D* hit : hits) {
    GameObject& other = hit->gameObject();
    if (!ball::findInArray(balls, &other)) balls.emplace_back(&other);
  }
  return balls;
}

void ChangeColourOf(GameObject& cloud) {
  if (auto* look = cloud.GetComponent<ColorBallScript>()) look->ChangeRandomColor();
}

}  // namespace

// ===========================================================================
// [SECTION] Boost balls
// ===========================================================================

void ball::SetBoost(BoostType boostType) {
  // Five more moves have no ball of their own.
  if (boostType != BoostType::ColorBallBoost && boostType != BoostType::FireBallBoost) return;
  gameObject().SetTag(std::string(tags::kBall));
  auto* renderer = GetComponent<platform::SpriteRenderer>();
  // Sprites are stored one place below the enum value. A value of 0 would wrap to a huge index and
  // fail the size check, leaving the sprite as it was.
  const size_t look = static_cast<size_t>(boostType) - 1;
  if (renderer && look < boosts.size()) renderer->sprite = boosts[look];
  // The colour ball is finished here; the steps below apply to the fire ball alone.
  if (boostType != BoostType::FireBallBoost) return;
  if (renderer) renderer->sortingOrder = kFireBallSortingOrder;
  if (auto* circle = GetComponent<platform::CircleCollider2D>()) circle->SetEnabled(false);
  fireBall = true;
  // The fire ball enters itself in its own fireballArray.
  fireballArray.emplace_back(&gameObject());
}

void ball::DestroyAround() {
  // This ball goes in first, so the duplicate test below also skips its own colliders. The list is
  // shared because the coroutine goes on using it after this method has returned.
  auto blast = std::make_shared<ObjectList>(ObjectList{&gameObject()});
  for (platform::Collider2D* hit : platform::Physics2D::OverlapCircleAll(
           transform().position().xy(), kBlastRadius, 1 << kGridBallLayer)) {
    GameObject& other = hit->gameObject();
    if (Unbreakable(other) || findInArray(*blast, &other)) continue;
    blast->emplace_back(&other);
  }
  LevelSession& session = *LevelSession::Current();
  // One blast raises the combo by one, however many balls it takes.
  session.SetComboCount(session.comboCount + 1);
  StartCoroutine(DestroyCor(blast, kBlastPopSeconds));
}

// ===========================================================================
// [SECTION] Lights, clouds and fireworks
// ===========================================================================

void ball::FindLight(GameObject* activatedByBall) {
  ObjectList near = BallsOf(platform::Physics2D::OverlapCircleAll(
      transform().position().xy(), kLightProbeRadius, 1 << kGridBallLayer));
  // The cut comes after duplicates are gone, so the limit counts balls and not colliders.
  if (near.size() > kLightProbeMaxHits) near.resize(kLightProbeMaxHits);
  for (const ObjectRef& entry : near) {
    GameObject* other = entry.get();
    // The state is read again for each entry, so if one ball's reaction ends play, the remaining
    // ones are left alone.
    if (!other || !InPlay()) continue;
    if (other->CompareTag(tags::kLight)) {
      DestroySingle(other, 0);
      DestroySingle(activatedByBall, 0);
    } else if (other->CompareTag(tags::kCloud)) {
      ChangeColourOf(*other);
    }
  }
}

void ball::DestroyLine() {
  // The line reaches 10 units to either side: from x = 2 it runs from -8 to 12 at the same height.
  const Vec2 centre = transform().position().xy();
  const Vec2 reach{kLineHalfLength, 0};
  ObjectList line;
  for (const platform::RaycastHit2D& hit :
       platform::Physics2D::LinecastAll(centre - reach, centre + reach, 1 << kGridBallLayer)) {
    GameObject& crossed = hit.collider->gameObject();
    // A ball crossed through both its box and its circle is listed once.
    if (!findInArray(line, &crossed)) line.emplace_back(&crossed);
  }
  LevelSession& session = *LevelSession::Current();
  session.SetComboCount(session.comboCount + 1);
  session.DropCutOff(line);
  session.cleanUpAsked.Emit();
}

void ball::CheckNearCloud() {
  const Vec3 own = transform().position();
  for (const ObjectRef& entry : BallsOf(
           platform::Physics2D::OverlapCircleAll(own.xy(), kCloudRadius, 1 << kGridBallLayer))) {
    GameObject* other = entry.get();
    if (!other || !other->CompareTag(tags::kCloud)) continue;
    // The query also meets a cloud whose edge alone enters the circle. Comparing centres drops
    // those: a cloud 1.3 away may be hit, yet keeps its colour.
    if (Vec3::Distance(own, other->transform().position()) <= kCloudRadius) ChangeColourOf(*other);
  }
}

void ball::ShowFirework() {
  // The count belongs to the session, so all balls share it. The first and second fireworks are
  // heard; the third is counted in silence.
  const int shown = ++LevelSession::Current()->fireworks;
  if (shown <= kFireworkSounds) SoundBase::Play(&SoundBase::hit, 1);
}
