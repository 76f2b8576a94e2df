#pragma once

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace platform {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InOutSine, OutBack };

float ApplyEase(Ease ease, float t);

// Moves of objects over time, advanced once per frame after the delayed
// calls. On arrival the completion method, if any, is called by name on the
// moved object's behaviours.
class TweenRunner {
 public:
  void MoveTo(GameObject& object, Vec3 worldTarget, float seconds, Ease ease,
              std::string onComplete);
  void MoveBy(GameObject& object, Vec3 worldOffset, float seconds, Ease ease,
              std::string onComplete);
  void StopAll(const GameObject& object);
  bool IsMoving(const GameObject& object) const;
  void Advance(float deltaTime);

 private:
  struct Move {
    Ref<GameObject> object;
    Vec3 from;
    Vec3 to;
    float duration;
    float elapsed;
    Ease ease;
    std::string onComplete;
  };
  std::vector<Move> moves_;
};

// The game's entry to tweens.
struct Tween {
  static void MoveTo(GameObject& object, Vec3 worldTarget, float seconds, Ease ease = Ease::Linear,
                     std::string onComplete = {});
  static void MoveBy(GameObject& object, Vec3 worldOffset, float seconds, Ease ease = Ease::Linear,
                     std::string onComplete = {});
  static void Stop(const GameObject& object);
  static bool IsMoving(const GameObject& object);
};

}  // namespace platform
