#include "field/LinePoint.h"

#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"

using platform::Vec2;
using platform::Vec3;

namespace {

Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep) {
  const Vec2 rest = to - from;
  const float distance = rest.Length();
  if (distance <= maxStep || distance == 0) return to;
  return from + rest / distance * maxStep;
}

}  // namespace

void LinePoint::Start() { transform().SetPosition({catapult.x, catapult.y, 0}); }

void LinePoint::Update() {
  auto* look = GetComponent<platform::SpriteRenderer>();
  // A hidden dot is laid again before it is next shown; it has nothing to do.
  if (!look || !look->enabled) return;
  // The last dot of a leg has nowhere to go, so it is never seen.
  if (startPoint == nextPoint) {
    look->enabled = false;
    return;
  }
  const Vec2 now =
      MoveTowards(transform().position().xy(), nextPoint, speed * platform::Time::deltaTime());
  const Vec2 placed = now == nextPoint ? startPoint : now;
  transform().SetPosition(Vec3{placed.x, placed.y, 0});
}
