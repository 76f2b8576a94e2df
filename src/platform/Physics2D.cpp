/*
 * Answers circle and segment queries against the Box2D world and returns colliders in a repeatable
 * order. A direct query syncs moved transforms, lets Box2D propose fixtures, filters them by layer
 * mask and exact shape, then sorts. A CircleBatch instead gathers the fixtures around its centres
 * once into a BucketGrid and answers each circle from the buckets it touches, falling back to the
 * direct query where the gathered area does not reach. The single-result functions take the front
 * of the sorted lists.
 */
#include "platform/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <tuple>

#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PhysicsWorld.h"
#include "platform/ShapeOverlap.h"

namespace platform {

namespace {

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

// Relies on each fixture's user data holding the address of its Collider2D; callers use the result
// at once, so it must not be null.
Collider2D* ColliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

bool InMask(const Collider2D& collider, int layerMask) {
  // The mask is shifted as unsigned, and the layer must lie in 0 to 31 for the shift to be
  // defined. A mask of 5 lets in layers 0 and 2.
  return ((static_cast<uint32_t>(layerMask) >> collider.gameObject().layer()) & 1u) != 0;
}

// The smallest bucket of a batch of overlap queries, in world units.
constexpr float kLeastBucket = 0.25f;
// A batch spread wider than this many buckets per centre is asked one by one.
constexpr int64_t kMostBucketsPerCentre = 64;

// The same order on every run: by object creation, then by attachment.
auto StableKey(const Collider2D* c) {
  return std::make_tuple(c->gameObject().creationIndex(), c->attachOrder());
}

// Box2D meets fixtures in an order that depends on its tree, so results are sorted by a key that
// does not.
void SortStably(std::vector<Collider2D*>& found) {
  std::sort(found.begin(), found.end(),
            [](const Collider2D* a, const Collider2D* b) { return StableKey(a) < StableKey(b); });
}

// An overlap query's circle and the box around it.
struct CircleProbe {
  b2CircleShape circle;
  b2AABB box;
};

CircleProbe ProbeAt(Vec2 centre, float radius) {
  CircleProbe probe;
  probe.circle.m_p = ToB2(centre);
  probe.circle.m_radius = radius;
  probe.box.lowerBound = ToB2(centre - Vec2{radius, radius});
  probe.box.upperBound = ToB2(centre + Vec2{radius, radius});
  return probe;
}

// The broadphase box is coarse; the shapes themselves must overlap.
bool CircleMeets(const b2CircleShape& circle, const b2Fixture& fixture) {
  return CircleOverlaps(circle, *fixture.GetShape(), fixture.GetBody()->GetTransform());
}

// Box2D wants callback objects; these turn a lambda into one.
template <class Report>
class AabbQuery : public b2QueryCallback {
 public:
  explicit AabbQuery(Report report) : report_(report) {}
  bool ReportFixture(b2Fixture* fixture) override { return report_(fixture); }

 private:
  Report report_;
};

template <class Report>
class RayQuery : public b2RayCastCallback {
 public:
  explicit RayQuery(Report report) : report_(report) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                      float fraction) override {
    // Box2D reads the result as a command: -1 skips this fixture, 0 stops, a fraction shortens the
    // ray to that point and 1 leaves it whole.
    return report_(fixture, point, normal, fraction);
  }

 private:
  Report report_;
};

b2World& SyncedWorld(int layerMask) {
  PhysicsWorld& physics = Engine::Get().physics();
  physics.SyncTransforms(static_cast<uint32_t>(layerMask));
  return physics.box2d();
}

// Box2D's ray cast does not report a shape the ray starts inside, so this finds those with a
// zero-size query box at the start. It must run after the ray cast, since it adds only colliders
// not yet in hits.
void AddHitsHoldingStart(b2World& world, Vec2 from, Vec2 direction, int layerMask,
                         std::vector<RaycastHit2D>& hits) {
  const b2Vec2 start = ToB2(from);
  b2AABB box;
  box.lowerBound = start;
  box.upperBound = start;
  AabbQuery query([&](b2Fixture* fixture) {
    Collider2D* collider = ColliderOf(fixture);
    if (!InMask(*collider, layerMask) || !fixture->TestPoint(start)) return true;
    const bool alreadyHit = std::any_of(
        hits.begin(), hits.end(), [&](const RaycastHit2D& h) { return h.collider == collider; });
    if (!alreadyHit) hits.push_back({collider, from, -direction, 0, 0});
    return true;
  });
  world.QueryAABB(&query, box);
}

}  // namespace

// ---------------------------------------------------------------------------
// [SECTION] Circle overlap
// ---------------------------------------------------------------------------

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 centre, float radius, int layerMask) {
  b2World& world = SyncedWorld(layerMask);
  const CircleProbe probe = ProbeAt(centre, std::max(radius, 0.0f));
  std::vector<Collider2D*> found;
  AabbQuery query([&](b2Fixture* fixture) {
    Collider2D* collider = ColliderOf(fixture);
    if (InMask(*collider, layerMask) && CircleMeets(probe.circle, *fixture)) {
      found.push_back(collider);
    }
    return true;
  });
  world.QueryAABB(&query, probe.box);
  SortStably(found);
  return found;
}

namespace {

// Square buckets over the area a batch of queries covers, each listing the
// shapes that reach into it, packed in one array.
class BucketGrid {
 public:
  // Bounds are kept as whole bucket numbers. With buckets of 2 and x from -3 to 5, the first is
  // floor(-1.5) = -2 and the last floor(2.5) = 2, so there are 5 columns.
  BucketGrid(float bucket, const b2AABB& area)
      : bucket_(bucket),
        originX_(CellOf(area.lowerBound.x)),
        originY_(CellOf(area.lowerBound.y)),
        columns_(CellOf(area.upperBound.x) - originX_ + 1),
        rows_(CellOf(area.upperBound.y) - originY_ + 1) {}

  int64_t size() const { return columns_ * rows_; }
  // `Reach(box, fn)` calls fn with each bucket index the box meets.
  template <class Fn>
  void Reach(const b2AABB& box, Fn fn) const {
    // Clamped to the grid. A box wholly outside ends with low above high, so fn is not called:
    // columns 7 to 8 in a grid of 5 become 7 to 4.
    const int64_t lowX = std::max<int64_t>(CellOf(box.lowerBound.x) - originX_, 0);
    const int64_t highX = std::min(CellOf(box.upperBound.x) - originX_, columns_ - 1);
    const int64_t lowY = std::max<int64_t>(CellOf(box.lowerBound.y) - originY_, 0);
    const int64_t highY = std::min(CellOf(box.upperBound.y) - originY_, rows_ - 1);
    for (int64_t y = lowY; y <= highY; ++y) {
      for (int64_t x = lowX; x <= highX; ++x) fn(static_cast<size_t>(y * columns_ + x));
    }
  }
  // Counts the boxes per bucket, then places them. The counts sit one slot up, so their running
  // sum makes starts_[b] the first entry of bucket b and starts_[b + 1] its end.
  void Fill(const std::vector<b2AABB>& boxes) {
    starts_.assign(static_cast<size_t>(size()) + 1, 0);
    for (const b2AABB& box : boxes) Reach(box, [&](size_t b) { ++starts_[b + 1]; });
    for (size_t b = 1; b < starts_.size(); ++b) starts_[b] += starts_[b - 1];
    entries_.resize(starts_.back());
    std::vector<size_t> next(starts_.begin(), starts_.end() - 1);
    for (size_t i = 0; i < boxes.size(); ++i)
      Reach(boxes[i], [&](size_t b) { entries_[next[b]++] = i; });
  }
  template <class Fn>
  void ForEachIn(size_t b, Fn fn) const {
    for (size_t e = starts_[b]; e < starts_[b + 1]; ++e) fn(entries_[e]);
  }

 private:
  // Floor, not a plain cast: a cast cuts toward zero and would put -0.5 and 0.5 into one bucket of
  // width 1.
  int64_t CellOf(float v) const { return static_cast<int64_t>(std::floor(v / bucket_)); }

  float bucket_;
  int64_t originX_, originY_, columns_, rows_;
  std::vector<size_t> starts_, entries_;
};

// The area the probes of a batch cover, or nothing when a centre is not a number.
std::optional<b2AABB> ProbedArea(const std::vector<Vec2>& centres, float r) {
  // Starts inside out, so that the first centre replaces both corners.
  b2AABB area{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
  for (const Vec2 c : centres) {
    if (!std::isfinite(c.x) || !std::isfinite(c.y)) return std::nullopt;
    area.lowerBound = b2Min(area.lowerBound, {c.x - r, c.y - r});
    area.upperBound = b2Max(area.upperBound, {c.x + r, c.y + r});
  }
  return area;
}

bool Holds(const b2AABB& outer, const b2AABB& inner) {
  return outer.lowerBound.x <= inner.lowerBound.x && outer.lowerBound.y <= inner.lowerBound.y &&
         inner.upperBound.x <= outer.upperBound.x && inner.upperBound.y <= outer.upperBound.y;
}

}  // namespace

// What a batch gathers: fixtures, grown and seenBy run in parallel, and the grid's entries are
// indices into them. The fixture pointers are borrowed from the world, so the batch must not be
// used after one of them is destroyed.
struct Physics2D::CircleBatch::Shapes {
  Shapes(float bucket, const b2AABB& covered) : area(covered), grid(bucket, covered) {}

  b2AABB area;
  BucketGrid grid;
  std::vector<b2Fixture*> fixtures;
  std::vector<b2AABB> grown;
  // The last answer that met each shape, so a shape in several buckets counts once.
  std::vector<size_t> seenBy;
  size_t answers = 0;
};

// Both early returns leave shapes_ null, which makes At ask the world directly. It is set last,
// once the grid is filled.
Physics2D::CircleBatch::CircleBatch(const std::vector<Vec2>& centres, float radius, int layerMask)
    : radius_(std::max(radius, 0.0f)), layerMask_(layerMask) {
  // Buckets of the query's width: a circle's box meets at most four.
  const float bucket = std::max(2 * radius_, kLeastBucket);
  const std::optional<b2AABB> area = ProbedArea(centres, radius_);
  if (centres.empty() || !area) return;
  // The grid only works out its size here; Fill allocates the buckets, after the limit below has
  // been checked. Ten centres allow up to 640 buckets.
  auto shapes = std::make_unique<Shapes>(bucket, *area);
  // A few centres far apart are asked one by one.
  if (shapes->grid.size() > kMostBucketsPerCentre * std::ssize(centres)) return;
  b2World& world = SyncedWorld(layerMask);
  for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
    // A switched-off body has no place in the broad phase, so no query meets it.
    if (!body->IsEnabled()) continue;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
      if (!InMask(*ColliderOf(fixture), layerMask)) continue;
      // Grown a little: shapes a hair apart still count as overlapping.
      const b2AABB box = fixture->GetAABB(0);
      const b2AABB wider{{box.lowerBound.x - b2_linearSlop, box.lowerBound.y - b2_linearSlop},
                         {box.upperBound.x + b2_linearSlop, box.upperBound.y + b2_linearSlop}};
      // Shapes beyond the area are left out, which is why At may use the grid only for circles
      // that lie inside it.
      if (!b2TestOverlap(wider, *area)) continue;
      shapes->fixtures.push_back(fixture);
      shapes->grown.push_back(wider);
    }
  }
  shapes->grid.Fill(shapes->grown);
  shapes->seenBy.assign(shapes->fixtures.size(), 0);
  shapes_ = std::move(shapes);
}

// Defined here because unique_ptr can delete Shapes only where that type is complete.
Physics2D::CircleBatch::~CircleBatch() = default;

std::vector<Collider2D*> Physics2D::CircleBatch::At(Vec2 centre) {
  const CircleProbe probe = ProbeAt(centre, radius_);
  if (!shapes_ || !Holds(shapes_->area, probe.box))
    return OverlapCircleAll(centre, radius_, layerMask_);
  // A fresh number per call saves clearing seenBy: a shape stamped 7 is skipped for the rest of
  // answer 7 and counts as unseen in answer 8. Numbers start at 1, so the initial zeros match
  // none.
  const size_t answer = ++shapes_->answers;
  std::vector<Collider2D*> found;
  shapes_->grid.Reach(probe.box, [&](size_t b) {
    shapes_->grid.ForEachIn(b, [&](size_t index) {
      if (shapes_->seenBy[index] == answer) return;
      shapes_->seenBy[index] = answer;
      if (b2TestOverlap(shapes_->grown[index], probe.box) &&
          CircleMeets(probe.circle, *shapes_->fixtures[index]))
        found.push_back(ColliderOf(shapes_->fixtures[index]));
    });
  });
  SortStably(found);
  return found;
}

std::vector<std::vector<Collider2D*>> Physics2D::OverlapCircleAllAt(
    const std::vector<Vec2>& centres, float radius, int layerMask) {
  CircleBatch batch(centres, radius, layerMask);
  std::vector<std::vector<Collider2D*>> all;
  all.reserve(centres.size());
  // The list at index i belongs to centres[i]; a repeated centre gets its own list.
  for (const Vec2 centre : centres) all.push_back(batch.At(centre));
  return all;
}

Collider2D* Physics2D::OverlapCircle(Vec2 centre, float radius, int layerMask) {
  std::vector<Collider2D*> found = OverlapCircleAll(centre, radius, layerMask);
  return found.empty() ? nullptr : found.front();
}

// ---------------------------------------------------------------------------
// [SECTION] Line casts
// ---------------------------------------------------------------------------

std::vector<RaycastHit2D> Physics2D::LinecastAll(Vec2 from, Vec2 to, int layerMask) {
  std::vector<RaycastHit2D> hits;
  const float length = Vec2::Distance(from, to);
  // Written as a negation so that a NaN length returns too; the length is a divisor below.
  if (!(length > 0)) return hits;
  b2World& world = SyncedWorld(layerMask);
  RayQuery ray([&](b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) {
    Collider2D* collider = ColliderOf(fixture);
    if (!InMask(*collider, layerMask)) return -1.0f;
    // The fraction runs from 0 at the start to 1 at the end: 0.25 along a cast of length 8 is a
    // distance of 2.
    hits.push_back({collider, FromB2(point), FromB2(normal), fraction * length, fraction});
    return 1.0f;  // keep going: every hit is wanted, not only the nearest
  });
  world.RayCast(&ray, ToB2(from), ToB2(to));
  AddHitsHoldingStart(world, from, (to - from) / length, layerMask, hits);
  std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    // Several colliders holding the start all have fraction 0, so ties need the stable key.
    if (a.fraction != b.fraction) return a.fraction < b.fraction;
    return StableKey(a.collider) < StableKey(b.collider);
  });
  return hits;
}

RaycastHit2D Physics2D::Linecast(Vec2 from, Vec2 to, int layerMask) {
  std::vector<RaycastHit2D> hits = LinecastAll(from, to, layerMask);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                int layerMask) {
  const Vec2 unit = direction.Normalized();
  // Normalized gives zero for a direction too short to use, and the negated test also turns away a
  // NaN distance.
  if (unit == Vec2{} || !(distance > 0)) return {};
  return LinecastAll(origin, origin + unit * distance, layerMask);
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  std::vector<RaycastHit2D> hits = RaycastAll(origin, direction, distance, layerMask);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

// ---------------------------------------------------------------------------
// [SECTION] Layer collision matrix
// ---------------------------------------------------------------------------

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  Engine::Get().physics().IgnoreLayerCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
  return Engine::Get().physics().GetIgnoreLayerCollision(a, b);
}

void Physics2D::ResetCollisionMatrix() { Engine::Get().physics().ResetCollisionMatrix(); }

}  // namespace platform
