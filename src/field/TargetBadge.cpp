/*
 * Shows a star while the parent ball is an intact target. Start decides once whether to watch at
 * all, and Update switches the star off for good when that ends.
 */
#include "field/TargetBadge.h"

#include "balls/ball.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

namespace {
const ball* BallAbove(const platform::Transform& badge) {
  const platform::Transform* parent = badge.parent();
  return parent ? parent->gameObject().GetComponent<ball>() : nullptr;
}
}  // namespace

void TargetBadge::Start() {
  const ball* owner = BallAbove(transform());
  const bool target = owner && owner->isTarget;
  Show(target);
  // Only target balls watch their ball; the rest cost nothing.
  if (!target) SetEnabled(false);
}

void TargetBadge::Update() {
  const ball* owner = BallAbove(transform());
  // A badge that no longer has a ball above it goes out too.
  if (owner && owner->isTarget && !owner->Destroyed() && !owner->falling) return;
  Show(false);
  SetEnabled(false);
}

void TargetBadge::Show(bool shown) {
  if (auto* look = GetComponent<platform::SpriteRenderer>()) look->enabled = shown;
}
