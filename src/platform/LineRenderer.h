#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// A polyline of constant width in the world (an aim line), drawn with the
// sprites in the sorting layer order. Never hit by presses.
class LineRenderer : public Component {
 public:
  DrawnAs drawnAs() const override { return DrawnAs::Line; }
  // World points, or points in the object's frame when useWorldSpace is off.
  std::vector<Vec3> points;
  bool useWorldSpace = true;
  // World units across.
  float width = 0.1f;
  Color color = Color::White();
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  bool enabled = true;

  int positionCount() const { return static_cast<int>(points.size()); }
  void SetPositionCount(int count);
  // Ignored outside 0 .. positionCount-1.
  void SetPosition(int index, Vec3 point);
  // The points in world units, whatever the space they were given in.
  std::vector<Vec3> WorldPoints() const;
};

}  // namespace platform
