#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace platform {

namespace {

// PCG32 (O'Neill): tiny, fast and defined to the bit, so a seed gives the same
// sequence on every toolchain, which std:: distributions do not promise.
struct Pcg32 {
  uint64_t state = 0;
  uint64_t increment = 0;

  void Seed(uint32_t seed) {
    constexpr uint64_t kStream = 0xda3e39cb94b95bdbULL;
    state = 0;
    increment = (kStream << 1u) | 1u;
    Next();
    state += seed;
    Next();
  }

  uint32_t Next() {
    const uint64_t old = state;
    state = old * 6364136223846793005ULL + increment;
    const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
  }
};

Pcg32 generator;
bool seeded = false;

// A game that never asked for a seed gets a different run each launch.
Pcg32& Generator() {
  if (!seeded) {
    generator.Seed(std::random_device{}());
    seeded = true;
  }
  return generator;
}

// Lemire's multiply-and-reject: uniform in [0, span) without modulo bias.
uint32_t Below(uint32_t span) {
  uint64_t product = static_cast<uint64_t>(Generator().Next()) * span;
  auto low = static_cast<uint32_t>(product);
  if (low < span) {
    const uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      product = static_cast<uint64_t>(Generator().Next()) * span;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<uint32_t>(product >> 32u);
}

}  // namespace

void Random::Seed(uint32_t seed) {
  generator.Seed(seed);
  seeded = true;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(static_cast<int64_t>(minInclusive) + Below(span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  const float low = std::min(minInclusive, maxInclusive);
  const float high = std::max(minInclusive, maxInclusive);
  const double picked = low + (static_cast<double>(high) - low) * Value();
  const auto result = static_cast<float>(picked);
  if (!std::isfinite(result)) return minInclusive;
  // Rounding to float may step just past an end; the ends are promised.
  return std::clamp(result, low, high);
}

float Random::Value() {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes 1 reachable.
  constexpr float kLargest24Bit = 16777215.0f;
  return static_cast<float>(Generator().Next() >> 8u) / kLargest24Bit;
}

}  // namespace platform
