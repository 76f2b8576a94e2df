#pragma once

#include <array>

namespace platform {

// A box in the physics plane: where, on one layer, a moving body could touch
// something in the next step. `any` is false when no moving body meets the layer.
struct PhysicsReach {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool any = false;

  bool Overlaps(float lowX, float lowY, float highX, float highY) const {
    return any && lowX <= maxX && highX >= minX && lowY <= maxY && highY >= minY;
  }
};

using LayerReach = std::array<PhysicsReach, 32>;

}  // namespace platform
