#include "scenes/GameTemplates.h"

#include "balls/ColorBallScript.h"
#include "balls/Grid.h"
#include "balls/ball.h"
#include "balls/bouncer.h"
#include "field/Bug.h"
#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/GameObject.h"
#include "platform/PhysicsMaterial2D.h"
#include "platform/SpriteRenderer.h"

using platform::GameObject;
using platform::Template;

namespace GameTemplates {

Template MeshCell() {
  return {"Mesh", [] {
            GameObject* cell = GameObject::Create("Mesh");
            cell->SetTag("Mesh");
            cell->SetLayer(kMeshLayer);
            auto* box = cell->AddComponent<platform::BoxCollider2D>();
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
            auto* box = b->AddComponent<platform::BoxCollider2D>();
            box->SetIsTrigger(true);
            box->SetSize(kBallBoxSize);
            auto* circle = b->AddComponent<platform::CircleCollider2D>();
            circle->SetRadius(kBallCircleRadius);
            circle->SetSharedMaterial(platform::PhysicsMaterial2D::Elastic());
            b->AddComponent<ball>();
            b->AddComponent<bouncer>();
            return b;
          }};
}

Template Spider() {
  return {"bug_hd", [] {
            GameObject* spider = GameObject::Create("bug_hd");
            auto* look = spider->AddComponent<platform::SpriteRenderer>();
            look->sprite = "spider";
            look->size = {kSpiderDrawSize, kSpiderDrawSize};
            spider->AddComponent<Bug>();
            return spider;
          }};
}

}  // namespace GameTemplates
