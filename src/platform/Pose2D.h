#pragma once

#include "platform/Math.h"
#include "platform/Transform.h"

namespace platform {

// Where an object stands in the physics plane: world position, rotation (turned
// about z) and lossy scale. Kept as computed from the transform so that
// "unchanged" is an exact comparison.
struct Pose2D {
  Vec2 position;
  Quaternion rotation;
  Vec2 scale{1, 1};

  // One walk up the parents, where the transform's own getters take one each.
  static Pose2D Of(const Transform& t) {
    Vec3 position, scale;
    Quaternion rotation;
    World(t, position, rotation, scale);
    return {position.xy(), rotation, scale.xy()};
  }
  float radians() const { return rotation.ZAngle() * kDegToRad; }
  constexpr bool operator==(const Pose2D&) const = default;

 private:
  static void World(const Transform& t, Vec3& position, Quaternion& rotation, Vec3& scale) {
    const Transform* parent = t.parent();
    if (!parent) {
      position = t.localPosition();
      rotation = t.localRotation();
      scale = t.localScale();
      return;
    }
    World(*parent, position, rotation, scale);
    position = rotation.Rotate(Vec3::Scale(scale, t.localPosition())) + position;
    rotation = rotation * t.localRotation();
    scale = Vec3::Scale(scale, t.localScale());
  }
};

}  // namespace platform
