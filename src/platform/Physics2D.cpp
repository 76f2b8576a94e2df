#include "platform/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <tuple>

#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PhysicsWorld.h"

namespace platform {

namespace {

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

Collider2D* ColliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

bool InMask(const Collider2D& collider, int layerMask) {
  return ((static_cast<uint32_t>(layerMask) >> collider.gameObject().layer()) & 1u) != 0;
}

// The same order on every run: by object creation, then by attachment.
auto StableKey(const Collider2D* c) {
  return std::make_tuple(c->gameObject().creationIndex(), c->attachOrder());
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
  b2CircleShape circle;
  circle.m_p = ToB2(centre);
  circle.m_radius = std::max(radius, 0.0f);
  b2AABB box;
  box.lowerBound = ToB2(centre - Vec2{circle.m_radius, circle.m_radius});
  box.upperBound = ToB2(centre + Vec2{circle.m_radius, circle.m_radius});
  const b2Transform identity(b2Vec2_zero, b2Rot(0));

  std::vector<Collider2D*> found;
  AabbQuery query([&](b2Fixture* fixture) {
    Collider2D* collider = ColliderOf(fixture);
    // The broadphase box is coarse; the shapes themselves must overlap.
    if (InMask(*collider, layerMask) && b2TestOverlap(&circle, 0, fixture->GetShape(), 0, identity,
                                                      fixture->GetBody()->GetTransform())) {
      found.push_back(collider);
    }
    return true;
  });
  world.QueryAABB(&query, box);
  std::sort(found.begin(), found.end(),
            [](const Collider2D* a, const Collider2D* b) { return StableKey(a) < StableKey(b); });
  return found;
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
  if (!(length > 0)) return hits;
  b2World& world = SyncedWorld(layerMask);
  RayQuery ray([&](b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) {
    Collider2D* collider = ColliderOf(fixture);
    if (!InMask(*collider, layerMask)) return -1.0f;
    hits.push_back({collider, FromB2(point), FromB2(normal), fraction * length, fraction});
    return 1.0f;  // keep going: every hit is wanted, not only the nearest
  });
  world.RayCast(&ray, ToB2(from), ToB2(to));
  AddHitsHoldingStart(world, from, (to - from) / length, layerMask, hits);
  std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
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
