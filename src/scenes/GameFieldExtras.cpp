#include "scenes/GameFieldExtras.h"

#include "field/DrawLine.h"
#include "field/LinePoint.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"

using namespace platform;

namespace {

// ===========================================================================
// [SECTION] The scene's numbers (world units)
// ===========================================================================

constexpr float kAimDotSize = 0.2f;
constexpr int kAimDotOrder = 3;

Template AimDot() {
  return {"pointer", [] {
            GameObject* dot = GameObject::Create("pointer");
            auto* look = dot->AddComponent<SpriteRenderer>();
            look->sprite = "aim_dot";
            look->size = {kAimDotSize, kAimDotSize};
            look->sortingLayerName = "Balls";
            look->sortingOrder = kAimDotOrder;
            look->enabled = false;
            dot->AddComponent<LinePoint>();
            return dot;
          }};
}

}  // namespace

namespace GameFieldExtras {

void BuildAim(Vec3 catapult) {
  GameObject* aim = GameObject::Create(kAimObjectName);
  aim->transform().SetPosition(catapult);
  // The rules keep three vertices up to date; the dots alone show the aim.
  aim->AddComponent<LineRenderer>()->enabled = false;
  aim->AddComponent<DrawLine>()->pointer = AimDot();
}

}  // namespace GameFieldExtras
