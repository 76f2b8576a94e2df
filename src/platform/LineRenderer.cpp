/*
 * Edits a polyline's points and converts them to world space through the object's transform when
 * they are held in its own frame.
 */
#include "platform/LineRenderer.h"

#include "platform/Transform.h"

namespace platform {

void LineRenderer::SetPositionCount(int count) {
  // A negative count empties the line; added points start at zero.
  points.resize(static_cast<size_t>(count < 0 ? 0 : count));
}

void LineRenderer::SetPosition(int index, Vec3 point) {
  if (index >= 0 && index < positionCount()) points[static_cast<size_t>(index)] = point;
}

std::vector<Vec3> LineRenderer::WorldPoints() const {
  if (useWorldSpace) return points;
  std::vector<Vec3> world;
  world.reserve(points.size());
  for (Vec3 p : points) world.push_back(transform().TransformPoint(p));
  return world;
}

}  // namespace platform
