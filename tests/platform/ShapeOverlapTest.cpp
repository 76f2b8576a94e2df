// The quick circle test must give Box2D's answer everywhere, above all where
// two shapes all but touch: a neighbour found or missed there changes a game.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>

#include "platform/ShapeOverlap.h"

using platform::CircleOverlaps;

namespace {

struct FieldCase {
  const char* name;
  float spread;  // how far from the origin the shapes stand
  bool turned;   // the other shape's body is turned
};
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class ShapeOverlapTest : public ::testing::TestWithParam<FieldCase> {
 protected:
  std::mt19937 random{20261224};

  float Uniform(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
  }
  // Mostly tiny offsets either side of zero, down to a float step, some larger.
  float NearZero() {
    const float size = std::pow(10.0f, Uniform(-8, -1));
    return Uniform(0, 1) < 0.5f ? -size : size;
  }
  b2Transform Where(b2Vec2 at) {
    return {at, b2Rot(GetParam().turned ? Uniform(-3.2f, 3.2f) : 0.0f)};
  }
  b2Vec2 Somewhere() {
    const float s = GetParam().spread;
    return {Uniform(-s, s), Uniform(-s, s)};
  }
  b2CircleShape Probe(b2Vec2 centre, float radius) {
    b2CircleShape probe;
    probe.m_p = centre;
    probe.m_radius = radius;
    return probe;
  }
  // Asks both; the verdicts are checked once the test has run.
  void Compare(const b2CircleShape& probe, const b2Shape& shape, const b2Transform& where) {
    static const b2Transform identity(b2Vec2_zero, b2Rot(0));
    const bool box2DSays = b2TestOverlap(&probe, 0, &shape, 0, identity, where);
    meets += box2DSays;
    differ += CircleOverlaps(probe, shape, where) != box2DSays;
  }
  void TearDown() override {
    EXPECT_EQ(differ, 0);
    EXPECT_GT(meets, kRounds / 10) << "the cases straddle touching";
    EXPECT_LT(meets, kRounds * 9 / 10);
  }

  static constexpr int kRounds = 20000;
  int differ = 0, meets = 0;
};

TEST_P(ShapeOverlapTest, CircleAgainstCircleAgreesWithBox2D) {
  for (int i = 0; i < kRounds; ++i) {
    b2CircleShape other;
    other.m_p = {Uniform(-0.3f, 0.3f), Uniform(-0.3f, 0.3f)};
    other.m_radius = Uniform(0, 0.6f);
    const b2Transform where = Where(Somewhere());
    const b2Vec2 otherCentre = b2Mul(where, other.m_p);
    const float radius = Uniform(0, 1);
    const float angle = Uniform(-3.2f, 3.2f);
    const float distance = std::max(0.0f, radius + other.m_radius + NearZero());
    const b2CircleShape probe =
        Probe(otherCentre + distance * b2Vec2(std::cos(angle), std::sin(angle)), radius);
    Compare(probe, other, where);
  }
}

TEST_P(ShapeOverlapTest, CircleAgainstBoxAgreesWithBox2D) {
  for (int i = 0; i < kRounds; ++i) {
    b2PolygonShape box;
    const b2Vec2 half{Uniform(0.005f, 1), Uniform(0.005f, 1)};
    box.SetAsBox(half.x, half.y, {Uniform(-0.3f, 0.3f), Uniform(-0.3f, 0.3f)}, 0);
    const b2Transform where = Where(Somewhere());
    // A point on the box's skin (a side or a corner), then a probe touching it from outside or in.
    const int side = static_cast<int>(Uniform(0, 4));
    const b2Vec2 corner = box.m_vertices[side];
    const b2Vec2 along = box.m_vertices[(side + 1) % 4] - corner;
    const b2Vec2 onSkin = corner + Uniform(-0.1f, 1.1f) * along;
    const float radius = Uniform(0, 1);
    const b2Vec2 outward = box.m_normals[side];
    const float depth = radius + box.m_radius + NearZero();
    const b2CircleShape probe = Probe(b2Mul(where, onSkin + depth * outward), radius);
    Compare(probe, box, where);
  }
}

INSTANTIATE_TEST_SUITE_P(Fields, ShapeOverlapTest,
                         ::testing::Values(FieldCase{"NearTheOrigin", 2, false},
                                           FieldCase{"AFieldsWidth", 50, false},
                                           FieldCase{"FarOut", 5000, false},
                                           FieldCase{"TurnedNearTheOrigin", 2, true},
                                           FieldCase{"TurnedFarOut", 5000, true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
