/*
 * Sets a ball's colour, look and tag, and destroys a ball that has dropped out of the field. Both
 * SetColor versions store mainColor before they look for a sprite, so the colour can change while
 * the look stays. ChangeRandomColor has the session refresh the field's colours first and draws
 * from the result.
 */
#include "balls/ColorBallScript.h"

#include <string>

#include "platform/Animation.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/SpriteRenderer.h"
#include "session/FieldValues.h"
#include "session/LevelSession.h"

using platform::SpriteRenderer;

void ColorBallScript::SetColor(BallColor color) {
  mainColor = color;
  const std::string_view name = BallColorName(color);
  if (name.empty()) return;
  const std::string look = "ball_" + std::string(name);
  for (const std::string& sprite : sprites) {
    if (sprite != look) continue;
    if (auto* renderer = GetComponent<SpriteRenderer>()) renderer->sprite = sprite;
    gameObject().SetTag(std::string(name));
  }
}

void ColorBallScript::SetColor(int32_t i) {
  mainColor = static_cast<BallColor>(i);
  if (i < 0 || i >= static_cast<int32_t>(sprites.size())) return;
  if (auto* renderer = GetComponent<SpriteRenderer>()) renderer->sprite = sprites[i];
}

void ColorBallScript::ChangeRandomColor() {
  LevelSession::Current()->RefreshFieldColours();
  const auto& inPlay = FieldValues::colorsDict;
  const int key = platform::Random::Range(0, static_cast<int>(inPlay.size()));
  // A key without an entry leaves the colour as it was; the animation is stopped either way.
  if (auto found = inPlay.find(key); found != inPlay.end()) SetColor(found->second);
  if (auto* animation = GetComponent<platform::Animation>()) animation->Stop();
}

void ColorBallScript::Update() {
  const platform::Transform& own = transform();
  // A ball under a parent stays, however low it lies.
  if (own.parent() == nullptr && own.position().y <= kRemoveBelowY) {
    platform::Destroy(&gameObject());
  }
}
