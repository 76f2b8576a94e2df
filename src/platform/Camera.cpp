/*
 * Converts between window pixels and world units for an orthographic view. The half height is
 * settled first and the half width follows from it by the viewport's aspect. Both directions of
 * the mapping use these two, so they undo each other while the viewport and the centre stay put.
 */
#include "platform/Camera.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace platform {

namespace {
// Within a pixel's worth of a 9:16 screen's height, a screen is 9:16.
constexpr float kSameShape = 1.001f;
}  // namespace

Camera* Camera::main() {
  Engine& engine = Engine::Get();
  if (GameObject* tagged = engine.FindWithTag("MainCamera")) {
    if (auto* cam = tagged->GetComponent<Camera>()) return cam;
  }
  auto cameras = engine.FindObjectsOfType<Camera>();
  return cameras.empty() ? nullptr : cameras.front();
}

float Camera::halfHeight() const {
  Viewport v = Engine::Get().contentViewport();
  if (minHalfWidth <= 0 || v.width <= 0) return orthographicSize;
  // A screen of the camera's own shape keeps orthographicSize exactly.
  const float needed = minHalfWidth * v.height / v.width;
  // With minHalfWidth 4 and orthographicSize 7.1111, a 450 x 1000 viewport needs 4 * 1000 / 450 =
  // 8.89, which wins, and halfWidth comes back to 4.
  return needed > orthographicSize * kSameShape ? needed : orthographicSize;
}

float Camera::halfWidth() const {
  Viewport v = Engine::Get().contentViewport();
  return v.height > 0 ? halfHeight() * v.width / v.height : orthographicSize;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Viewport v = Engine::Get().contentViewport();
  Vec3 centre = transform().position();
  // Runs from -1 at the left edge to 1 at the right; a viewport without width gives the centre.
  float nx = v.width > 0 ? (screen.x - v.x) / v.width * 2 - 1 : 0;
  float ny = v.height > 0 ? (screen.y - v.y) / v.height * 2 - 1 : 0;
  return {centre.x + nx * halfWidth(), centre.y + ny * halfHeight(), screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return screenMap().ToScreen(world); }

Camera::ScreenMap Camera::screenMap() const {
  return {Engine::Get().contentViewport(), transform().position(), halfWidth(), halfHeight()};
}

bool Camera::ViewportContains(Vec3 screen) const {
  Viewport v = Engine::Get().contentViewport();
  return screen.x >= v.x && screen.x <= v.x + v.width && screen.y >= v.y &&
         screen.y <= v.y + v.height;
}

}  // namespace platform
