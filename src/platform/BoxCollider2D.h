#pragma once

#include "platform/Collider2D.h"

namespace platform {

// A rectangle, turned with its object. Its size scales with |scale.x| and |scale.y|.
class BoxCollider2D : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 value);

 private:
  b2Fixture* CreateFixture(b2Body& body, const b2FixtureDef& def, Vec2 centre,
                           Vec2 scale) const override;

  Vec2 size_{1, 1};
};

}  // namespace platform
