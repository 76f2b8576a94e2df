#include "scenes/FloatAndFade.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"

void FloatAndFade::Start() {
  // Only this object's own looks: they die with it, so the pointers stay valid.
  for (auto* sprite : gameObject().GetComponents<platform::SpriteRenderer>()) {
    sprites_.push_back({sprite, sprite->color.a});
  }
  for (auto* text : gameObject().GetComponents<platform::TextMesh>()) {
    texts_.push_back({text, text->color().a});
  }
}

void FloatAndFade::Update() {
  const float dt = platform::Time::deltaTime();
  age_ += dt;
  // A still piece (a label's shadow rides on the label) has nothing to move.
  if (velocity != platform::Vec3{}) {
    transform().Translate(velocity * dt);
    velocity = velocity * std::max(0.0f, 1.0f - drag * dt);
  }
  const float fadeStart = lifetime * fadeFrom;
  const float fadeLength = std::max(lifetime - fadeStart, 1e-4f);
  ApplyAlpha(1.0f - std::clamp((age_ - fadeStart) / fadeLength, 0.0f, 1.0f));
  if (removeAtEnd && age_ >= lifetime) platform::Destroy(&gameObject());
}

void FloatAndFade::ApplyAlpha(float share) {
  for (const auto& [sprite, alpha] : sprites_) sprite->color.a = alpha * share;
  for (const auto& [text, alpha] : texts_) {
    platform::Color color = text->color();
    color.a = alpha * share;
    text->SetColor(color);
  }
}
