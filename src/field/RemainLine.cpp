/*
 * Draws a level line centred on x 0, at a height chosen once from the camera size. UpdateLine
 * reads that height from the transform, so Start places the object before it draws.
 */
#include "field/RemainLine.h"

#include <cassert>

#include "platform/Camera.h"
#include "platform/GameObject.h"

using platform::Vec3;

namespace {
constexpr float kHalfLength = 8;
constexpr float kShortenPerUnit = 0.5f;
// Heights of the line for the two camera sizes it knows.
constexpr float kSmallCameraSize = 5;
constexpr float kSmallCameraHeight = 5.8f;
constexpr float kLargeCameraSize = 6;
constexpr float kLargeCameraHeight = 6.7f;
}  // namespace

void RemainLine::Start() {
  line = GetComponent<platform::LineRenderer>();
  assert(line && "the line is drawn by a line renderer on the same object");
  if (const platform::Camera* camera = platform::Camera::main()) {
    // With any other camera size the object stays at the height it already has.
    if (camera->orthographicSize == kSmallCameraSize) {
      transform().SetPosition({0, kSmallCameraHeight, 0});
    } else if (camera->orthographicSize == kLargeCameraSize) {
      transform().SetPosition({0, kLargeCameraHeight, 0});
    }
  }
  ResetLine();
}

void RemainLine::UpdateLine(int n) {
  const float y = transform().position().y;
  // For n = 4 the cut is 2 and the line runs from -6 to 6; at n = 16 both ends meet at 0.
  const float cut = static_cast<float>(n) * kShortenPerUnit;
  line->SetPositionCount(2);
  line->SetPosition(0, Vec3{cut - kHalfLength, y, 0});
  line->SetPosition(1, Vec3{kHalfLength - cut, y, 0});
}

void RemainLine::ResetLine() { UpdateLine(0); }
