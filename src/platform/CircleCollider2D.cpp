/*
 * Builds a Box2D circle fixture from a stored radius and the scale passed in; SetRadius reports a
 * changed radius through ShapeChanged.
 */
#include "platform/CircleCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace platform {

void CircleCollider2D::SetRadius(float value) {
  value = std::abs(value);
  if (value == radius_) return;
  radius_ = value;
  ShapeChanged();
}

b2Fixture* CircleCollider2D::CreateFixture(b2Body& body, const b2FixtureDef& def, Vec2 centre,
                                           Vec2 scale) const {
  b2CircleShape shape;
  shape.m_p.Set(centre.x, centre.y);
  // Radius 0.5 at scale {2, -3} gives 1.5.
  shape.m_radius = radius_ * std::max(std::abs(scale.x), std::abs(scale.y));
  b2FixtureDef withShape = def;
  withShape.shape = &shape;
  return body.CreateFixture(&withShape);
}

}  // namespace platform
