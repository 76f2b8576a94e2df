#pragma once

#include <cstddef>
#include <vector>

namespace platform {

// One key of a curve: slopes are in value units per time unit.
struct Keyframe {
  float time;
  float value;
  float inTangent = 0;
  float outTangent = 0;
};

// A value over time: cubic Hermite between keys, the end values held outside them.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are kept as given; they are sorted by time if they come out of order,
  // and a key with a non-finite time is dropped with a log line.
  explicit AnimationCurve(std::vector<Keyframe> keys);
  // Inserts a key in time order with the smooth automatic slope (the mean of
  // the chord slopes to its neighbours) and returns its index. Returns -1 and
  // changes nothing when a key already sits at that time or time is not finite.
  int AddKey(float time, float value);
  // 0 for an empty curve.
  float Evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return keys_; }

 private:
  float AutomaticSlope(std::size_t index) const;

  std::vector<Keyframe> keys_;
};

}  // namespace platform
