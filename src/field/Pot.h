#pragma once

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Resources.h"
#include "platform/Routine.h"
#include "platform/TextMesh.h"

// A pot at the bottom of the field: it swallows a falling ball that lands in
// it, splashes and awards its value (doubled during a long combo).
class Pot : public platform::Behaviour {
 public:
  int score = 0;
  platform::Ref<platform::TextMesh> label;
  platform::Template splashTemplate;

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const platform::Collision2D& collision) override;
  void PlaySplash(platform::Vec2 pos);
  platform::Routine SoundsCounter();
};
