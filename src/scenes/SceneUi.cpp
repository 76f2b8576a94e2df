/*
 * Each builder makes one kind of scene object and hands back the part that a caller may go on to
 * set up. The UI builders stack: a button is an image with a Button added, and an image is a
 * placed UI object with an Image added. The menu backdrop has to make its camera before its art,
 * because the size of the art is worked out from what that camera shows.
 */
#include "scenes/SceneUi.h"

#include <algorithm>
#include <utility>

#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "vocabulary/ObjectNames.h"

using namespace platform;

namespace {
// Height over width of a 9:16 screen: times a half width it gives the half height, so 4 world
// units across go with about 7.11 up.
constexpr float kPortraitAspect = 16.0f / 9.0f;
constexpr float kCameraDepth = -10;
}  // namespace

void CreateMenuBackdrop() {
  constexpr float kVisibleHalfWidth = 4;
  // Shows where the background art is missing.
  constexpr Color kSkyColor{0.55f, 0.80f, 0.97f, 1};
  // 8 by about 14.22 world units, exactly the view of a 9:16 screen, so the art grows only where
  // the camera shows more than that.
  constexpr Vec2 kBackgroundSize{2 * kVisibleHalfWidth, 2 * kVisibleHalfWidth * kPortraitAspect};
  const Camera* camera = CreateMainCamera(kVisibleHalfWidth, kSkyColor);
  CreateWorldSprite("Background", "background_menu", {0, 0}, CoverSize(*camera, kBackgroundSize),
                    "Background");
}

Camera* CreateMainCamera(float halfWidth, Color background) {
  GameObject* object = GameObject::Create(std::string(object_names::kMainCamera));
  object->SetTag(std::string(tags::kMainCamera));
  object->transform().SetPosition({0, 0, kCameraDepth});
  auto* camera = object->AddComponent<Camera>();
  // Half the height of the view, not all of it, hence the half width goes in undoubled.
  camera->orthographicSize = halfWidth * kPortraitAspect;
  // A taller phone sees more above and below, never less across.
  camera->minHalfWidth = halfWidth;
  camera->backgroundColor = background;
  return camera;
}

Vec2 CoverSize(const Camera& camera, Vec2 size) {
  // The larger ratio wins, so that neither side is left bare. With art of 8 by 14.22 and a view of
  // 8 by 17.78 the ratios are 1 and 1.25, and the art becomes 10 by 17.78, running over at the
  // sides. Both sides of `size` must be above zero, as they divide here.
  const float scale = std::max(2 * camera.halfWidth() / size.x, 2 * camera.halfHeight() / size.y);
  // The floor of 1 keeps art that already covers the view at its own size; it is never shrunk. One
  // factor for both sides keeps the shape.
  return {size.x * std::max(scale, 1.0f), size.y * std::max(scale, 1.0f)};
}

GameObject* CreateWorldSprite(const std::string& name, const std::string& sprite, Vec2 position,
                              Vec2 size, const std::string& sortingLayer) {
  GameObject* object = GameObject::Create(name);
  object->transform().SetPosition(position);
  auto* renderer = object->AddComponent<SpriteRenderer>();
  renderer->sprite = sprite;
  renderer->size = size;
  renderer->sortingLayerName = sortingLayer;
  return object;
}

GameObject* CreateCanvas(const std::string& name, int sortingOrder) {
  GameObject* object = GameObject::Create(name);
  object->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  return object;
}

GameObject* CreateUiObject(const std::string& name, GameObject& parent, const UiPlace& place) {
  GameObject* object = GameObject::Create(name, &parent.transform());
  auto* rect = object->AddComponent<RectTransform>();
  rect->Anchor(place.anchor);
  rect->anchoredPosition = place.position;
  rect->sizeDelta = place.size;
  return object;
}

Image* CreateImage(const std::string& name, GameObject& parent, const std::string& sprite,
                   const UiPlace& place) {
  auto* image = CreateUiObject(name, parent, place)->AddComponent<Image>();
  image->sprite = sprite;
  return image;
}

Text* CreateLabel(const std::string& name, GameObject& parent, const std::string& text,
                  int fontSize, float lift) {
  GameObject* object = GameObject::Create(name, &parent.transform());
  auto* rect = object->AddComponent<RectTransform>();
  // The label takes its extent from the parent and needs no UiPlace; the lift then shifts the
  // whole rect, not just one edge.
  rect->Stretch();
  rect->anchoredPosition = {0, lift};
  auto* label = object->AddComponent<Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  return label;
}

void StyleLabel(Text& label, Color color, Color shadow, Vec2 shadowOffset) {
  label.SetBold(true);
  label.SetColor(color);
  label.shadowColor = shadow;
  label.shadowOffset = shadowOffset;
  label.wrap = false;
}

Button* CreateButton(const std::string& name, GameObject& parent, const std::string& sprite,
                     const UiPlace& place, std::function<void()> onClick) {
  Image* image = CreateImage(name, parent, sprite, place);
  // The Button joins the image's own object, so the returned button's object also carries the
  // picture and the rect.
  auto* button = image->gameObject().AddComponent<Button>();
  button->onClick = std::move(onClick);
  return button;
}
