/*
 * Runs timed moves: each entry keeps its start, end and elapsed time, and Advance places the
 * object at the eased fraction between them. The start is read when the move is added, so moves on
 * one object run side by side instead of queueing, and the one added last sets the final position
 * in a frame. The static Tween calls forward to the engine's runner.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"

namespace platform {

float ApplyEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InOutSine:
      return 0.5f * (1 - std::cos(kPi * t));
    // Overshoots before it settles: t = 0.5 gives about 1.088, and t = 1 gives exactly 1.
    case Ease::OutBack: {
      constexpr float s = 1.70158f;
      float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
  }
  return t;
}

void TweenRunner::MoveTo(GameObject& object, Vec3 worldTarget, float seconds, Ease ease,
                         std::string onComplete) {
  // Negative durations become 0, and such a move arrives at the next Advance.
  moves_.push_back({&object, object.transform().position(), worldTarget, std::max(seconds, 0.0f),
                    0.0f, ease, std::move(onComplete)});
}

void TweenRunner::MoveBy(GameObject& object, Vec3 worldOffset, float seconds, Ease ease,
                         std::string onComplete) {
  Vec3 from = object.transform().position();
  MoveTo(object, from + worldOffset, seconds, ease, std::move(onComplete));
}

void TweenRunner::StopAll(const GameObject& object) {
  std::erase_if(moves_, [&](const Move& m) { return m.object == &object; });
}

bool TweenRunner::IsMoving(const GameObject& object) const {
  return std::any_of(moves_.begin(), moves_.end(),
                     [&](const Move& m) { return m.object == &object; });
}

void TweenRunner::Advance(float deltaTime) {
  // Completion calls may start new moves; they begin advancing next frame.
  std::vector<Move> active = std::move(moves_);
  moves_.clear();
  // Arrived moves wait here, so completion calls run only after all positions of this frame are
  // set.
  std::vector<Move> finished;
  for (Move& m : active) {
    GameObject* object = m.object.get();
    // A move whose object is gone is dropped without a completion call.
    if (!object) continue;
    m.elapsed += deltaTime;
    // A zero duration counts as arrived and avoids a division by zero. With duration 2, elapsed
    // 0.5 and a step of 0.5, t is 0.5.
    float t = m.duration > 0 ? m.elapsed / m.duration : 1.0f;
    object->transform().SetPosition(Vec3::Lerp(m.from, m.to, ApplyEase(m.ease, t)));
    (t >= 1.0f ? finished : moves_).push_back(std::move(m));
  }
  for (Move& m : finished) {
    // Looked up again, since an earlier completion call may have destroyed the object.
    GameObject* object = m.object.get();
    if (object && !m.onComplete.empty()) object->SendMessage(m.onComplete);
  }
}

void Tween::MoveTo(GameObject& object, Vec3 worldTarget, float seconds, Ease ease,
                   std::string onComplete) {
  Engine::Get().tweens().MoveTo(object, worldTarget, seconds, ease, std::move(onComplete));
}
void Tween::MoveBy(GameObject& object, Vec3 worldOffset, float seconds, Ease ease,
                   std::string onComplete) {
  Engine::Get().tweens().MoveBy(object, worldOffset, seconds, ease, std::move(onComplete));
}
void Tween::Stop(const GameObject& object) { Engine::Get().tweens().StopAll(object); }
bool Tween::IsMoving(const GameObject& object) { return Engine::Get().tweens().IsMoving(object); }

}  // namespace platform
