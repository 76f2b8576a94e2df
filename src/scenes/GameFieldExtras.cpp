/*
 * Builds the game scene's extra pieces in code: the aim, pick-ups, praise picture, hint arrows,
 * vine, swap button and pot splash. Pieces made on demand are Templates, a name with a function
 * that builds a fresh object at each call; the others are built at once. BuildExtras hands its
 * pieces to the controller, with the praise, arrows and vine switched off. The aim, the butterfly
 * maker and the splash have entry points of their own.
 */
#include "scenes/GameFieldExtras.h"

#include <array>
#include <cmath>
#include <string>

#include "field/ButtonX.h"
#include "field/DrawLine.h"
#include "field/LinePoint.h"
#include "field/Perfect.h"
#include "field/bonus.h"
#include "field/butterfly.h"
#include "field/creatorButterFly.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/CircleCollider2D.h"
#include "platform/Image.h"
#include "platform/LineRenderer.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/Texts.h"
#include "play/mainscript.h"
#include "scenes/FieldExtrasStarter.h"
#include "scenes/FloatAndFade.h"
#include "scenes/GameTemplates.h"
#include "scenes/SceneUi.h"
#include "vocabulary/GameLayers.h"
#include "vocabulary/ObjectNames.h"

using namespace platform;

namespace {

// ===========================================================================
// [SECTION] The scene's numbers (world units unless said otherwise)
// ===========================================================================

constexpr float kAimDotSize = 0.27f;
constexpr int kAimDotOrder = 3;

constexpr Vec2 kButterflySize{0.75f, 0.6f};
// Half the picture's height of 0.6, so the circle touches its top and bottom and stays inside its
// width.
constexpr float kButterflyRadius = 0.3f;
constexpr Vec2 kBonusSize{0.7f, 0.7f};
constexpr float kBonusRadius = 0.32f;
// The vine bonus drifts across at this height.
constexpr float kLianaHeight = 1.0f;
// One above the aim dots on the same "Balls" layer, so a pick-up is drawn over them.
constexpr int kPickupOrder = 4;

// The hint arrows stand above the catapult and point up the field.
constexpr Vec3 kArrowsOffset{0, 1.75f, 0};
constexpr Vec2 kArrowsSize{1.1f, 1.1f};
// The electric vine runs along the beam.
constexpr Vec3 kVineOffset{0, -0.12f, 0};
constexpr Vec2 kVineSize{8.2f, 0.5f};

// Screen parts, in canvas reference pixels (720 x 1280; 90 per world unit).
constexpr float kPixelsPerUnit = 90;
// The swap button's canvas takes one less, so the praise is drawn over that button.
constexpr int kPraiseCanvasOrder = 6;
constexpr Vec2 kPraiseSize{480, 240};
constexpr Vec2 kPraisePosition{0, 150};
constexpr int kPraiseFontSize = 44;
// Onto the plate at the foot of the picture.
constexpr float kPraiseTextLift = -82;
// The swap button beside the catapult, towards the next ball.
constexpr Vec3 kChangeOffset{0.75f, -0.85f, 0};
constexpr Vec2 kChangeSize{70, 70};

// A ball's splash in a pot: drops fly up and out, then fade.
constexpr int kSplashDrops = 6;
constexpr float kSplashDropSize = 0.22f;
constexpr float kSplashSpeed = 2.6f;
// A frame of 0.02 seconds takes off 2.5 * 0.02, leaving 0.95 of the speed.
constexpr float kSplashDrag = 2.5f;
constexpr float kSplashDropLifetime = 0.6f;
// A share of the lifetime: a drop stays opaque for 0.4 * 0.6 = 0.24 seconds and fades over the
// remaining 0.36.
constexpr float kSplashFadeFrom = 0.4f;
// Must stay longer than a drop's lifetime of 0.6, or the splash would be removed with its drops
// still visible.
constexpr float kSplashLifetime = 1.0f;
constexpr int kSplashOrder = 5;

constexpr Color kLightText{1, 0.97f, 0.88f, 1};
constexpr Color kTextShadow{0.45f, 0.12f, 0.05f, 0.85f};

// Returns the new renderer so that a caller can adjust it further, as AimDot does to hide its dot.
SpriteRenderer* AddLook(GameObject& object, const std::string& sprite, Vec2 size,
                        const std::string& layer, int order) {
  auto* look = object.AddComponent<SpriteRenderer>();
  look->sprite = sprite;
  look->size = size;
  look->sortingLayerName = layer;
  look->sortingOrder = order;
  return look;
}

// A trigger on the pick-up layer, so only a shot meets it.
void AddPickupTrigger(GameObject& object, float radius) {
  object.SetLayer(GameLayers::kPickup);
  auto* circle = object.AddComponent<CircleCollider2D>();
  circle->SetRadius(radius);
  circle->SetIsTrigger(true);
}

Template AimDot() {
  return {"pointer", [] {
            GameObject* dot = GameObject::Create("pointer");
            // Only the renderer is off. The object itself stays active, so its LinePoint can work
            // while the dot is unseen.
            AddLook(*dot, "aim_dot", {kAimDotSize, kAimDotSize}, "Balls", kAimDotOrder)->enabled =
                false;
            dot->AddComponent<LinePoint>();
            return dot;
          }};
}

// Two looks that take turns, so the butterflies do not all look alike.
Template Butterfly(const char* name, std::array<const char*, 2> looks) {
  // The lambda keeps plain pointers to the name and the looks, so callers must pass text that
  // outlives the template, such as literals.
  return {name, [name, looks] {
            static int made = 0;
            GameObject* flier = GameObject::Create(name);
            // The count runs on across calls and is shared by the templates made here: even counts
            // take the first look, odd ones the second.
            AddLook(*flier, looks[static_cast<std::size_t>(made++ % 2)], kButterflySize, "Balls",
                    kPickupOrder);
            AddPickupTrigger(*flier, kButterflyRadius);
            flier->AddComponent<butterfly>();
            return flier;
          }};
}

Template Bonus(std::string_view name, const char* sprite, float height) {
  // The name is copied into a string because a captured view could outlast its text before the
  // template is used. The sprite stays a plain pointer and has to outlive the template.
  return {std::string(name), [name = std::string(name), sprite, height] {
            GameObject* item = GameObject::Create(name);
            item->transform().SetPosition({0, height, 0});
            AddLook(*item, sprite, kBonusSize, "Balls", kPickupOrder);
            AddPickupTrigger(*item, kBonusRadius);
            item->AddComponent<bonus>();
            return item;
          }};
}

// Returns the picture rather than its canvas: the canvas stays active, and the picture with its
// label is what gets switched on and off.
GameObject* BuildPraise() {
  GameObject* canvas = CreateCanvas("CanvasPraise", kPraiseCanvasOrder);
  Image* picture =
      CreateImage("Perfect", *canvas, "praise_star", {{0.5f, 0.5f}, kPraisePosition, kPraiseSize});
  // Lets presses through to whatever lies under the picture.
  picture->raycastTarget = false;
  picture->preserveAspect = true;
  Text* cheer = CreateLabel("Label", picture->gameObject(), Texts::Get("praise.perfect"),
                            kPraiseFontSize, kPraiseTextLift);
  StyleLabel(*cheer, kLightText, kTextShadow);
  picture->gameObject().AddComponent<Perfect>()->images = {"praise_star", "praise_rainbow",
                                                           "praise_hearts"};
  picture->gameObject().SetActive(false);
  return &picture->gameObject();
}

// The position is worked out once from the catapult's; the arrows are not its children and do not
// follow it.
GameObject* BuildArrows(Vec3 catapult) {
  GameObject* arrows = GameObject::Create("Arrows");
  arrows->transform().SetPosition(catapult + kArrowsOffset);
  AddLook(*arrows, "hint_arrows", kArrowsSize, "Front", 0);
  arrows->SetActive(false);
  return arrows;
}

GameObject* BuildVine(GameObject& topBorder) {
  GameObject* vine = GameObject::Create("ElectricLiana", &topBorder.transform());
  // Relative to the border, its parent, so the vine keeps its place on the beam wherever the beam
  // is put.
  vine->transform().SetLocalPosition(kVineOffset);
  AddLook(*vine, "electric_vine", kVineSize, "Front", 1);
  vine->SetActive(false);
  return vine;
}

void BuildChangeButton(Vec3 catapult) {
  GameObject* canvas = CreateCanvas("CanvasChange", kPraiseCanvasOrder - 1);
  // Turns world units into canvas pixels measured from the centre, which holds while the world's
  // origin is at the middle of the view. The button is anchored to the bottom edge, so half the
  // reference height is added below: a catapult at y -5 gives -5.85 * 90 = -526.5, which is 113.5
  // above the edge of a canvas 1280 high.
  const Vec3 at = (catapult + kChangeOffset) * kPixelsPerUnit;
  // Held to the bottom edge, as the catapult is on a taller screen.
  const float fromBottom = at.y + canvas->GetComponent<Canvas>()->referenceResolution.y / 2;
  Button* button = CreateButton(ButtonX::kChangeName, *canvas, "button_change",
                                {{0.5f, 0.0f}, {at.x, fromBottom}, kChangeSize}, {});
  // The press handler keeps a Ref, which reads as none once the component is gone, so a late press
  // does nothing.
  Ref<ButtonX> swap = button->gameObject().AddComponent<ButtonX>();
  button->onClick = [swap] {
    if (swap) swap->OnPress();
  };
}

// Spreads the drops evenly from 36 to 144 degrees: with six drops, index 0 flies at 36, index 1 at
// 57.6 and index 5 at 144. The step divides by the count less one, so there must be at least two
// drops.
void AddSplashDrop(GameObject& splash, int index) {
  GameObject* drop = GameObject::Create("Drop" + std::to_string(index + 1), &splash.transform());
  AddLook(*drop, "splash_drop", {kSplashDropSize, kSplashDropSize}, "Front", kSplashOrder);
  // A fan of drops thrown upwards out of the pot's mouth.
  const float angle = kPi * (0.2f + 0.6f * static_cast<float>(index) / (kSplashDrops - 1));
  // removeAtEnd stays false here: a faded drop waits for its parent, which removes the whole
  // splash.
  auto* motion = drop->AddComponent<FloatAndFade>();
  motion->velocity = {std::cos(angle) * kSplashSpeed, std::sin(angle) * kSplashSpeed, 0};
  motion->drag = kSplashDrag;
  motion->lifetime = kSplashDropLifetime;
  motion->fadeFrom = kSplashFadeFrom;
}

}  // namespace

namespace GameFieldExtras {

void BuildAim(Vec3 catapult) {
  GameObject* aim = GameObject::Create(kAimObjectName);
  aim->transform().SetPosition(catapult);
  // The rules keep three vertices up to date; the dots alone show the aim.
  aim->AddComponent<LineRenderer>()->enabled = false;
  auto* drawLine = aim->AddComponent<DrawLine>();
  drawLine->pointer = AimDot();
  // The radius the ball templates use, so a change to the ball's circle carries over to the aim.
  drawLine->shotRadius = GameTemplates::kBallCircleRadius;
}

void AddButterflyMaker(GameObject& creator) {
  auto* maker = creator.AddComponent<creatorButterFly>();
  maker->butterFly_hd = Butterfly("butterFly_hd", {"butterfly_blue", "butterfly_pink"});
  maker->butterFly_ld = Butterfly("butterFly_ld", {"butterfly_pink", "butterfly_blue"});
}

// The two bonuses are handed over as templates, so none is in the scene until one is made, while
// the praise, arrows and vine are finished objects.
void BuildExtras(mainscript& controller, GameObject& topBorder, Vec3 catapult) {
  controller.perfect = BuildPraise();
  controller.arrows = BuildArrows(catapult);
  controller.ElectricLiana = BuildVine(topBorder);
  controller.BonusLiana = Bonus(object_names::kBonusLiana, "bonus_liana", kLianaHeight);
  controller.BonusScore = Bonus(object_names::kBonusScore, "bonus_score", 0);
  BuildChangeButton(catapult);
  // Added once the fields above are filled, since the starter sets the controller's timed extras
  // going.
  controller.gameObject().AddComponent<FieldExtrasStarter>();
}

Template PotSplash() {
  return {"PotSplash", [] {
            GameObject* splash = GameObject::Create("PotSplash");
            for (int i = 0; i < kSplashDrops; ++i) AddSplashDrop(*splash, i);
            // Serves as a timer only: the parent has no sprite, text or speed of its own, so this
            // just counts to the lifetime and then removes the splash.
            auto* lifetime = splash->AddComponent<FloatAndFade>();
            lifetime->lifetime = kSplashLifetime;
            lifetime->removeAtEnd = true;
            return splash;
          }};
}

}  // namespace GameFieldExtras
