/*
 * Stands in for a window and its input by collecting scripted pointer and key events in one queue,
 * which TakeInput drains into the caller's list. World-point calls convert through the main camera
 * and then go the same way as screen-point ones. Time and viewport come straight from the values
 * set on the backend, so no real clock or display is involved.
 */
#include "platform/headless/HeadlessBackend.h"

#include <algorithm>
#include <utility>

#include "platform/Camera.h"

namespace platform {

int RecordingAudio::CountOf(const std::string& clip) const {
  return static_cast<int>(std::count_if(played.begin(), played.end(),
                                        [&](const PlayedSound& s) { return s.clip == clip; }));
}

Viewport HeadlessBackend::viewport() const {
  return {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
}

double HeadlessBackend::BeginFrame() { return frameTime_; }

void HeadlessBackend::TakeInput(std::vector<InputEvent>& into) {
  for (KeyCode key : std::exchange(releaseNextFrame_, {})) {
    into.push_back({InputEvent::Kind::KeyUp, {}, key});
  }
  // Appends after whatever the caller's list holds, in the order scripted; the clear keeps an
  // event out of later batches.
  into.insert(into.end(), queued_.begin(), queued_.end());
  queued_.clear();
}

void HeadlessBackend::PressAt(Vec2 screen) {
  queued_.push_back({InputEvent::Kind::PointerDown, screen, KeyCode::Escape});
}
void HeadlessBackend::MoveTo(Vec2 screen) {
  queued_.push_back({InputEvent::Kind::PointerMove, screen, KeyCode::Escape});
}
void HeadlessBackend::ReleaseAt(Vec2 screen) {
  queued_.push_back({InputEvent::Kind::PointerUp, screen, KeyCode::Escape});
}

Vec2 HeadlessBackend::WorldToScreen(Vec2 world) const {
  Camera* cam = Camera::main();
  // Without a main camera the point passes through unchanged: world (3, 4) becomes pixel (3, 4).
  return cam ? cam->WorldToScreenPoint(world).xy() : world;
}

// Converted at the call, so a camera that moves before TakeInput does not shift the press.
void HeadlessBackend::PressAtWorld(Vec2 world) { PressAt(WorldToScreen(world)); }
void HeadlessBackend::MoveToWorld(Vec2 world) { MoveTo(WorldToScreen(world)); }
void HeadlessBackend::ReleaseAtWorld(Vec2 world) { ReleaseAt(WorldToScreen(world)); }

void HeadlessBackend::PressKey(KeyCode key) {
  queued_.push_back({InputEvent::Kind::KeyDown, {}, key});
}
void HeadlessBackend::ReleaseKey(KeyCode key) {
  queued_.push_back({InputEvent::Kind::KeyUp, {}, key});
}
void HeadlessBackend::TapKey(KeyCode key) {
  PressKey(key);
  releaseNextFrame_.push_back(key);
}

}  // namespace platform
