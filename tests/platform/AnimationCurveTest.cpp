/*
 * Checks how a curve orders its keys, which tangents they get and what it evaluates to between and
 * beyond them. Keys given to the constructor here stay flat, while AddKey works out a slope from
 * the neighbours, so the tests mix both ways of adding. Expected values come from the cubic
 * Hermite formula worked by hand, not from the curve itself.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/AnimationCurve.h"

namespace platform {
namespace {

// The chicken's flight: down a little, then up high.
AnimationCurve ChickenFlight() {
  AnimationCurve curve({Keyframe{0.0f, 0.0f}, Keyframe{0.5f, 6.0f}});
  // Added after the other two so that it lands between them, at index 1, and takes its tangent
  // from both sides.
  curve.AddKey(0.2f, -1.0f);
  return curve;
}

TEST(AnimationCurveTest, AddedKeyGetsTheMeanOfItsChordSlopes) {
  const AnimationCurve curve = ChickenFlight();
  ASSERT_EQ(curve.keys().size(), 3u);
  // Chords: (-1 - 0) / 0.2 = -5 and (6 - -1) / 0.3 = 23.333; mean 9.1667.
  const Keyframe& added = curve.keys()[1];
  EXPECT_NEAR(added.inTangent, 9.16667f, 1e-4f);
  EXPECT_NEAR(added.outTangent, 9.16667f, 1e-4f);
  // The keys around it stay flat.
  EXPECT_EQ(curve.keys()[0].outTangent, 0.0f);
  EXPECT_EQ(curve.keys()[2].inTangent, 0.0f);
}

// Worked by hand. At s = 0.5: h00 = h01 = 0.5, h10 = 0.125, h11 = -0.125.
//   t = 0.10 on [0, 0.2], dt 0.2:  0.5*0 + 0.125*0.2*0 + 0.5*(-1) - 0.125*0.2*9.1667 = -0.72917
//   t = 0.35 on [0.2, 0.5], dt 0.3: 0.5*(-1) + 0.125*0.3*9.1667 + 0.5*6 - 0.125*0.3*0 = 2.84375
// Keys themselves give their values; past the last key the end value holds.
TEST(AnimationCurveTest, ChickenFlightMatchesHandComputedValues) {
  const AnimationCurve curve = ChickenFlight();
  struct Case {
    float time, expected;
  };
  for (const Case c : {Case{0.0f, 0.0f}, Case{0.1f, -0.729167f}, Case{0.2f, -1.0f},
                       Case{0.35f, 2.84375f}, Case{0.5f, 6.0f}, Case{0.7f, 6.0f}}) {
    EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-4f) << "at t=" << c.time;
  }
}

TEST(AnimationCurveTest, HoldsEndValuesOutsideTheKeys) {
  const AnimationCurve curve = ChickenFlight();
  EXPECT_EQ(curve.Evaluate(-10.0f), 0.0f);
  EXPECT_EQ(curve.Evaluate(99.0f), 6.0f);
}

// With no keys the value is 0. A lone key has no neighbour to form a chord with, so its tangent is
// 0 and its value holds at every time.
TEST(AnimationCurveTest, EmptyAndSingleKeyCurvesAreConstant) {
  EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);

  AnimationCurve single;
  EXPECT_EQ(single.AddKey(1.0f, 4.0f), 0);
  EXPECT_EQ(single.keys()[0].inTangent, 0.0f);
  for (const float t : {-1.0f, 1.0f, 2.0f}) EXPECT_EQ(single.Evaluate(t), 4.0f);
}

// An end key has one neighbour, so that chord is its slope: (6 - 2) / (2 - 1) = 4 at the back and
// (0 - 1) / (0 - -1) = -1 at the front. AddKey returns the key's place in time order, so adding at
// the front gives 0 and shifts the others up.
TEST(AnimationCurveTest, AddKeyAtAnEndUsesTheOneChord) {
  AnimationCurve curve({Keyframe{0.0f, 0.0f}, Keyframe{1.0f, 2.0f}});
  EXPECT_EQ(curve.AddKey(2.0f, 6.0f), 2);
  EXPECT_FLOAT_EQ(curve.keys()[2].inTangent, 4.0f);
  EXPECT_EQ(curve.AddKey(-1.0f, 1.0f), 0);
  EXPECT_FLOAT_EQ(curve.keys()[0].outTangent, -1.0f);
}

// A refused key returns -1 and changes nothing: the key at time 1 keeps its value 2 instead of
// taking 5.
TEST(AnimationCurveTest, AddKeyRefusesATakenOrNonFiniteTime) {
  AnimationCurve curve({Keyframe{0.0f, 0.0f}, Keyframe{1.0f, 2.0f}});
  EXPECT_EQ(curve.AddKey(1.0f, 5.0f), -1);
  EXPECT_EQ(curve.AddKey(std::numeric_limits<float>::quiet_NaN(), 5.0f), -1);
  ASSERT_EQ(curve.keys().size(), 2u);
  EXPECT_EQ(curve.keys()[1].value, 2.0f);
}

TEST(AnimationCurveTest, UnsortedAndBadKeysStillEvaluate) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The constructor drops the key with a NaN time and sorts the rest, since a search by time needs
  // ordered keys.
  const AnimationCurve curve({Keyframe{1.0f, 10.0f}, Keyframe{nan, 3.0f}, Keyframe{0.0f, 0.0f}});
  ASSERT_EQ(curve.keys().size(), 2u);
  EXPECT_EQ(curve.keys()[0].time, 0.0f);
  EXPECT_NEAR(curve.Evaluate(0.5f), 5.0f, 1e-5f);  // flat ends: the midpoint of a smoothstep
  // A NaN time gives an ordinary number, not NaN.
  EXPECT_EQ(curve.Evaluate(nan), 0.0f);
}

}  // namespace
}  // namespace platform
