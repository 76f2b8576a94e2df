/*
 * Supplies recipes for what a level puts on the field: a template function returns a name paired
 * with a lambda that assembles an object from components. Calling the function creates nothing; a
 * new object appears whenever the lambda runs. The lambdas capture nothing and read sizes, layers
 * and sorting orders from the header's constants, so they can be stored and run later. The two
 * effects are also registered under resource paths, which must happen before something asks for
 * them by path.
 */
#include "scenes/GameTemplates.h"

#include <cmath>
#include <string>

#include "balls/ColorBallScript.h"
#include "balls/Grid.h"
#include "balls/ball.h"
#include "balls/bouncer.h"
#include "field/Bug.h"
#include "field/SmoothMove.h"
#include "field/TargetBadge.h"
#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/PhysicsMaterial2D.h"
#include "platform/SpriteRenderer.h"
#include "play/mainscript.h"
#include "scenes/FloatAndFade.h"
#include "vocabulary/ObjectNames.h"

using platform::GameObject;
using platform::Template;

namespace GameTemplates {

Template MeshCell() {
  return {std::string(object_names::kMeshCell), [] {
            GameObject* cell = GameObject::Create(std::string(object_names::kMeshCell));
            cell->SetTag(std::string(tags::kMesh));
            cell->SetLayer(kMeshLayer);
            auto* box = cell->AddComponent<platform::BoxCollider2D>();
            // A trigger reports overlaps without blocking, so balls can pass through a cell. Under
            // the lattice scale the 1 x 1 box becomes 0.67 wide, exactly the column spacing, so
            // neighbours in a row meet without overlapping.
            box->SetIsTrigger(true);
            box->SetSize(kCellBoxSize);
            cell->AddComponent<Grid>();
            return cell;
          }};
}

Template Ball() {
  return {"ball_hd", [] {
            GameObject* b = GameObject::Create("ball_hd");
            b->SetLayer(kGridBallLayer);
            auto* look = b->AddComponent<platform::SpriteRenderer>();
            look->sprite = "ball_blue";
            look->size = {kBallDrawSize, kBallDrawSize};
            look->sortingOrder = kBallSortingOrder;
            auto* colour = b->AddComponent<ColorBallScript>();
            colour->sprites = {"ball_blue",   "ball_green",  "ball_red",    "ball_violet",
                               "ball_yellow", "ball_random", "ball_chicken"};
            // Two colliders with separate jobs: the box only detects overlaps, while the circle is
            // not made a trigger and can collide. Unscaled, the circle is 0.6 across against a
            // column spacing of 0.67, which leaves 0.07 between neighbours in a row.
            auto* box = b->AddComponent<platform::BoxCollider2D>();
            box->SetIsTrigger(true);
            box->SetSize(kBallBoxSize);
            auto* circle = b->AddComponent<platform::CircleCollider2D>();
            circle->SetRadius(kBallCircleRadius);
            circle->SetSharedMaterial(platform::PhysicsMaterial2D::Elastic());
            b->AddComponent<ball>()->boosts = {std::string(kColorBoostSprite),
                                               std::string(kFireBoostSprite)};
            b->AddComponent<bouncer>();
            // The star needs a renderer, offset and sorting order of its own, hence the child
            // object. Order 2 puts it in front of its ball's 1, and it starts disabled so that an
            // ordinary ball shows no star.
            GameObject* badge = GameObject::Create("TargetBadge", &b->transform());
            badge->transform().SetLocalPosition(kTargetBadgeOffset);
            auto* star = badge->AddComponent<platform::SpriteRenderer>();
            star->sprite = "target_star";
            star->size = {kTargetBadgeSize, kTargetBadgeSize};
            star->sortingOrder = kBallSortingOrder + 1;
            star->enabled = false;
            badge->AddComponent<TargetBadge>();
            return b;
          }};
}

Template Spider() {
  return {"bug_hd", [] {
            GameObject* spider = GameObject::Create("bug_hd");
            auto* look = spider->AddComponent<platform::SpriteRenderer>();
            look->sprite = "spider";
            look->size = {kSpiderDrawSize, kSpiderDrawSize};
            // Balls pass through while it jumps in; it turns solid on landing.
            auto* body = spider->AddComponent<platform::CircleCollider2D>();
            body->SetRadius(kSpiderRadius);
            body->SetIsTrigger(true);
            spider->AddComponent<Bug>()->textures = {"spider", "spider_orange", "spider_crowned"};
            return spider;
          }};
}

namespace {

// One droplet of the burst, flying out along `angle` (radians).
void AddBurstPiece(GameObject& burst, int index, float angle) {
  GameObject* piece = GameObject::Create("Drop" + std::to_string(index + 1), &burst.transform());
  auto* look = piece->AddComponent<platform::SpriteRenderer>();
  look->sprite = "aim_dot";
  // Every other droplet is smaller and slower, so the ring looks less regular.
  const bool small = index % 2 == 1;
  const float size = small ? kBurstPieceSmallSize : kBurstPieceSize;
  look->size = {size, size};
  look->color = kBurstTint;
  look->sortingLayerName = "Balls";
  look->sortingOrder = kEffectSortingOrder;
  auto* motion = piece->AddComponent<FloatAndFade>();
  // Odd indices fly at 3.2 * 0.7 = 2.24, even ones at the full 3.2.
  const float speed = small ? kBurstSpeed * 0.7f : kBurstSpeed;
  motion->velocity = {std::cos(angle) * speed, std::sin(angle) * speed, 0};
  motion->drag = kBurstDrag;
  motion->lifetime = kBurstPieceLifetime;
  motion->fadeFrom = kBurstFadeFrom;
}

}  // namespace

Template BubbleExplosion() {
  return {"BubbleExplosion", [] {
            GameObject* burst = GameObject::Create("BubbleExplosion");
            // Droplets are 45 degrees apart: index 0 leaves at 0.25 / 8 of a turn, 11.25 degrees,
            // index 1 at 56.25 and index 7 at 326.25.
            for (int i = 0; i < kBurstPieces; ++i) {
              // A quarter step off the axes, so no droplet flies straight sideways.
              const float angle =
                  2 * platform::kPi * (static_cast<float>(i) + 0.25f) / kBurstPieces;
              AddBurstPiece(*burst, i, angle);
            }
            // The root has no sprite, so here the component serves as a timer. Its 1.0 must stay
            // longer than the droplets' 0.55, or the burst would be removed while they are still
            // fading.
            auto* lifetime = burst->AddComponent<FloatAndFade>();
            lifetime->lifetime = kBurstLifetime;
            lifetime->removeAtEnd = true;
            return burst;
          }};
}

Template TargetStar() {
  return {"TargetStar", [] {
            GameObject* marker = GameObject::Create("TargetStar");
            GameObject* star = GameObject::Create("Star", &marker->transform());
            auto* look = star->AddComponent<platform::SpriteRenderer>();
            look->sprite = "target_star";
            look->size = {kTargetStarSize, kTargetStarSize};
            look->sortingLayerName = "Balls";
            look->sortingOrder = kEffectSortingOrder;
            // The goal is the constant mainscript itself defines, so the flight follows if the
            // counter's position changes.
            star->AddComponent<SmoothMove>()->targetPos = mainscript::kTargetCounterPos;
            return marker;
          }};
}

void RegisterResourceTemplates() {
  // The lookup key is the full path, not the template's own name: "Particles/BubbleExplosion"
  // here, "BubbleExplosion" inside.
  platform::Resources::RegisterTemplate(std::string(kBubbleExplosionPath), BubbleExplosion());
  platform::Resources::RegisterTemplate(std::string(kTargetStarPath), TargetStar());
}

}  // namespace GameTemplates
