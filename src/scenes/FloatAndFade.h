#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace platform {
class SpriteRenderer;
class TextMesh;
}  // namespace platform

// A short-lived effect piece: drifts its object, slowing down, and fades the
// sprites and text meshes on that object out over `lifetime`. With
// `removeAtEnd` the object is removed when the time is up.
class FloatAndFade : public platform::Behaviour {
 public:
  // World units per second at the start.
  platform::Vec3 velocity{};
  // Share of the speed lost per second (0 keeps it).
  float drag = 0;
  float lifetime = 1;
  // Fully opaque until this share of the lifetime has passed.
  float fadeFrom = 0;
  bool removeAtEnd = false;

  void Start() override;
  void Update() override;

 private:
  template <class Look>
  struct Faded {
    Look* look;
    float alpha;
  };

  void ApplyAlpha(float share);

  float age_ = 0;
  std::vector<Faded<platform::SpriteRenderer>> sprites_;
  std::vector<Faded<platform::TextMesh>> texts_;
};
