#include "platform/ShapeOverlap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace platform {

namespace {

// How far a distance must be from touching to be told in double precision, per
// world unit of the coordinates: Box2D's float arithmetic errs by a few float
// steps (about 4e-6 at 40 units); this allows a thousand times as much.
constexpr double kClearPerUnit = 1e-4;

struct Point {
  double x, y;
};

double Squared(double x, double y) { return x * x + y * y; }

Point Apply(const b2Transform& where, b2Vec2 local) {
  const double c = where.q.c, s = where.q.s;
  return {c * local.x - s * local.y + where.p.x, s * local.x + c * local.y + where.p.y};
}

// `world` in the frame of `where`.
Point Unapply(const b2Transform& where, Point world) {
  const double c = where.q.c, s = where.q.s;
  const double dx = world.x - where.p.x, dy = world.y - where.p.y;
  return {c * dx + s * dy, -s * dx + c * dy};
}

double SquaredDistanceToSegment(Point p, b2Vec2 a, b2Vec2 b) {
  const double abx = static_cast<double>(b.x) - a.x, aby = static_cast<double>(b.y) - a.y;
  const double apx = p.x - a.x, apy = p.y - a.y;
  const double length2 = Squared(abx, aby);
  const double t = length2 > 0 ? std::clamp((apx * abx + apy * aby) / length2, 0.0, 1.0) : 0.0;
  return Squared(apx - t * abx, apy - t * aby);
}

// From `p` to the convex polygon's core, squared; 0 inside it.
double SquaredDistanceToPolygon(Point p, const b2PolygonShape& polygon) {
  bool inside = true;
  for (int i = 0; i < polygon.m_count && inside; ++i) {
    const b2Vec2 a = polygon.m_vertices[i], n = polygon.m_normals[i];
    inside = (p.x - a.x) * n.x + (p.y - a.y) * n.y <= 0;
  }
  if (inside) return 0;
  double nearest = std::numeric_limits<double>::infinity();
  for (int i = 0; i < polygon.m_count; ++i) {
    nearest =
        std::min(nearest, SquaredDistanceToSegment(p, polygon.m_vertices[i],
                                                   polygon.m_vertices[(i + 1) % polygon.m_count]));
  }
  return nearest;
}

// The squared distance from the circle's centre to the other shape's core, and
// how large the coordinates are; nothing for a kind of shape this does not know.
struct Separation {
  double squared;
  double size;
};

std::optional<Separation> SeparationOf(Point centre, const b2Shape& shape,
                                       const b2Transform& where) {
  double size =
      std::max({std::abs(centre.x), std::abs(centre.y), static_cast<double>(std::abs(where.p.x)),
                static_cast<double>(std::abs(where.p.y))});
  if (shape.GetType() == b2Shape::e_circle) {
    const b2Vec2 local = static_cast<const b2CircleShape&>(shape).m_p;
    const Point other = Apply(where, local);
    size += std::abs(local.x) + std::abs(local.y);
    return Separation{Squared(other.x - centre.x, other.y - centre.y), size};
  }
  if (shape.GetType() == b2Shape::e_polygon) {
    const auto& polygon = static_cast<const b2PolygonShape&>(shape);
    for (int i = 0; i < polygon.m_count; ++i) {
      size += std::abs(polygon.m_vertices[i].x) + std::abs(polygon.m_vertices[i].y);
    }
    return Separation{SquaredDistanceToPolygon(Unapply(where, centre), polygon), size};
  }
  return std::nullopt;
}

}  // namespace

// A field's neighbour search makes thousands of these tests, and Box2D runs its
// general distance search for each. Worked out in double precision, the
// distance between two shapes differs from Box2D's float result by float
// rounding only; where it is clear of touching by far more than that, Box2D's
// answer is known. Only the rare case close to touching is left to Box2D.
bool CircleOverlaps(const b2CircleShape& circle, const b2Shape& shape, const b2Transform& where) {
  const Point centre{circle.m_p.x, circle.m_p.y};
  if (const std::optional<Separation> found = SeparationOf(centre, shape, where)) {
    const double reach = static_cast<double>(circle.m_radius) + shape.m_radius;
    const double clear = kClearPerUnit * (1 + found->size + reach);
    if (reach > clear && found->squared < (reach - clear) * (reach - clear)) return true;
    if (found->squared > (reach + clear) * (reach + clear)) return false;
  }
  static const b2Transform identity(b2Vec2_zero, b2Rot(0));
  return b2TestOverlap(&circle, 0, &shape, 0, identity, where);
}

}  // namespace platform
