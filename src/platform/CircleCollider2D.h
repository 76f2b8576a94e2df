#pragma once

#include "platform/Collider2D.h"

namespace platform {

// A disc. Its radius scales with the larger of |scale.x| and |scale.y|, so a
// squashed object keeps a disc that covers it.
class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float value);

 private:
  b2Fixture* CreateFixture(b2Body& body, const b2FixtureDef& def, Vec2 centre,
                           Vec2 scale) const override;

  float radius_ = 0.5f;
};

}  // namespace platform
