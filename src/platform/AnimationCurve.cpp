/*
 * Builds a curve from keys and reads values off it. The binary searches in AddKey and Evaluate
 * rely on keys_ being sorted by finite times, which the constructor sets up and AddKey preserves.
 * Evaluate finds the two keys around a time and blends them with Hermite, using tangents that were
 * given with the keys or worked out by AutomaticSlope.
 */
#include "platform/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace platform {

namespace {

bool EarlierThan(const Keyframe& key, float time) { return key.time < time; }

float ChordSlope(const Keyframe& from, const Keyframe& to) {
  return (to.value - from.value) / (to.time - from.time);
}

// Tangents are scaled by dt because s runs from 0 to 1 while slopes are per time unit. For keys
// (0, 0) and (2, 4) with slopes of 2, time 1 gives s = 0.5 and 0 + 0.5 + 2 - 0.5 = 2, the point on
// the straight line.
float Hermite(const Keyframe& k0, const Keyframe& k1, float time) {
  const float dt = k1.time - k0.time;
  if (dt <= 0) return k1.value;  // two keys at one time: the later one wins
  const float s = (time - k0.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // A key without a real time would break the ordering every lookup relies on.
  const auto dropped =
      std::erase_if(keys_, [](const Keyframe& key) { return !std::isfinite(key.time); });
  if (dropped > 0) Log("AnimationCurve: dropped keys with a non-finite time");
  // The stable sort keeps keys that share a time in their given order, which settles which of them
  // counts as the later one.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

int AnimationCurve::AddKey(float time, float value) {
  if (!std::isfinite(time)) {
    Log("AnimationCurve: AddKey ignored a key at a non-finite time");
    return -1;
  }
  const auto place = std::lower_bound(keys_.begin(), keys_.end(), time, EarlierThan);
  // lower_bound finds the first key not earlier than time, so this one test catches a duplicate.
  // It also keeps ChordSlope from dividing by zero for the new key.
  if (place != keys_.end() && place->time == time) return -1;
  const auto index = static_cast<size_t>(place - keys_.begin());
  keys_.insert(place, Keyframe{time, value});
  // The key must already be in place, since the slope is read from its neighbours by index. The
  // neighbours keep their own tangents.
  const float slope = AutomaticSlope(index);
  keys_[index].inTangent = slope;
  keys_[index].outTangent = slope;
  return static_cast<int>(index);
}

float AnimationCurve::AutomaticSlope(size_t index) const {
  const bool hasPrevious = index > 0;
  const bool hasNext = index + 1 < keys_.size();
  const Keyframe& key = keys_[index];
  // Both chords weigh the same however long they are: for (0, 0), (1, 2) and (3, 2) the middle
  // slope is (2 + 0) / 2 = 1.
  if (hasPrevious && hasNext)
    return (ChordSlope(keys_[index - 1], key) + ChordSlope(key, keys_[index + 1])) / 2;
  if (hasPrevious) return ChordSlope(keys_[index - 1], key);
  if (hasNext) return ChordSlope(key, keys_[index + 1]);
  return 0;
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (!(time > keys_.front().time)) return keys_.front().value;  // NaN lands here too
  if (time >= keys_.back().time) return keys_.back().value;
  // The end checks above leave only times strictly between the first and last key, so both next
  // and the key before it exist.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& key) { return t < key.time; });
  return Hermite(*(next - 1), *next, time);
}

}  // namespace platform
