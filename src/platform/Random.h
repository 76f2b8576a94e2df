#pragma once

#include <cstdint>

namespace platform {

// The one generator the whole game draws from. Seeding it makes a run
// repeatable; the mapping to ranges is our own so the sequence is the same
// with every compiler and standard library.
class Random {
 public:
  static void Seed(uint32_t seed);
  // Returns minInclusive when maxExclusive <= minInclusive.
  static int Range(int minInclusive, int maxExclusive);
  // Both ends reachable; the bounds may come in either order.
  static float Range(float minInclusive, float maxInclusive);
  // In [0, 1], both ends included.
  static float Value();
};

}  // namespace platform
