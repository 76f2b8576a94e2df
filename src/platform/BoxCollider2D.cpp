/*
 * Builds a Box2D box fixture from a stored size and the scale passed in. SetSize stores a new size
 * and reports it through ShapeChanged.
 */
#include "platform/BoxCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Box2D cannot build a box without area; a flat one becomes this thin instead.
constexpr float kMinHalfExtent = b2_linearSlop;
}  // namespace

void BoxCollider2D::SetSize(Vec2 value) {
  // The sign goes before the comparison, so {-1, 2} after {1, 2} changes nothing.
  value = {std::abs(value.x), std::abs(value.y)};
  if (value == size_) return;
  size_ = value;
  ShapeChanged();
}

b2Fixture* BoxCollider2D::CreateFixture(b2Body& body, const b2FixtureDef& def, Vec2 centre,
                                        Vec2 scale) const {
  // SetAsBox takes half extents: width 3 at scale -2 gives 3.
  const float halfWidth = std::max(size_.x * std::abs(scale.x) / 2, kMinHalfExtent);
  const float halfHeight = std::max(size_.y * std::abs(scale.y) / 2, kMinHalfExtent);
  b2PolygonShape shape;
  shape.SetAsBox(halfWidth, halfHeight, b2Vec2(centre.x, centre.y), 0);
  b2FixtureDef withShape = def;
  // Box2D clones the shape, so a local one will do.
  withShape.shape = &shape;
  return body.CreateFixture(&withShape);
}

}  // namespace platform
