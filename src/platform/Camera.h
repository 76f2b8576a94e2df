#pragma once

#include "platform/Backend.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// An orthographic camera. It shows `orthographicSize` world units above and
// below its centre; the width follows the viewport's aspect. It draws in the
// engine's content viewport: the screen minus the strips kept free (ScreenInsets).
class Camera : public Component {
 public:
  float orthographicSize = 7.1111f;
  // The least half width it shows: a screen taller than orthographicSize
  // allows at this width shows more above and below instead (0: none).
  float minHalfWidth = 0;
  Color backgroundColor{0.5f, 0.75f, 0.95f, 1};

  // The camera tagged "MainCamera", else the first camera found; nullptr if none.
  static Camera* main();

  float halfWidth() const;
  float halfHeight() const;
  // Screen points are window pixels, origin bottom-left; z is kept.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // The same mapping with the viewport and the centre taken once, for a
  // frame's worth of points.
  struct ScreenMap {
    Viewport viewport;
    Vec3 centre;
    float halfWidth, halfHeight;
    Vec3 ToScreen(Vec3 world) const {
      float nx = (world.x - centre.x) / halfWidth;
      float ny = (world.y - centre.y) / halfHeight;
      return {viewport.x + (nx + 1) * 0.5f * viewport.width,
              viewport.y + (ny + 1) * 0.5f * viewport.height, world.z};
    }
  };
  ScreenMap screenMap() const;
  // Whether a screen point lies in the camera's picture, not in the bars or strips around it.
  bool ViewportContains(Vec3 screen) const;
};

}  // namespace platform
