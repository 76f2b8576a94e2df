/*
 * Builds UI objects from a GameObject plus the components it needs. CreateButton builds on
 * CreateImage, which builds on CreateRect, so the three place things alike; CreateLabel fills its
 * parent instead, and CreateOverlay makes a root the others can hang under.
 */
#include "ads/AdUi.h"

#include <utility>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"

using namespace platform;

namespace AdUi {

GameObject* CreateOverlay(const std::string& name, int order) {
  GameObject* object = GameObject::Create(name);
  auto* canvas = object->AddComponent<Canvas>();
  canvas->sortingOrder = order;
  // Ads own the whole screen, the strip a banner keeps free included.
  canvas->fullScreen = true;
  // Scene loads no longer remove the overlay, so its user must destroy it when done.
  DontDestroyOnLoad(object);
  return object;
}

GameObject* CreateRect(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 position,
                       Vec2 size) {
  GameObject* object = GameObject::Create(name, &parent.transform());
  auto* rect = object->AddComponent<RectTransform>();
  rect->Anchor(anchor);
  // Pivot and anchor are the same point, so `position` offsets that point of the rect, which is
  // its centre only when the anchor is the middle. An anchor at the parent's corner with a zero
  // position lines the two corners up.
  rect->pivot = anchor;
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return object;
}

Image* CreateImage(const std::string& name, GameObject& parent, const std::string& sprite,
                   Vec2 anchor, Vec2 position, Vec2 size) {
  auto* image = CreateRect(name, parent, anchor, position, size)->AddComponent<Image>();
  image->sprite = sprite;
  return image;
}

Text* CreateLabel(GameObject& parent, const std::string& text, int fontSize, Color color) {
  GameObject* object = GameObject::Create("Label", &parent.transform());
  object->AddComponent<RectTransform>()->Stretch();
  auto* label = object->AddComponent<Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetBold(true);
  label->wrap = false;
  return label;
}

Button* CreateButton(const std::string& name, GameObject& parent, const std::string& sprite,
                     Vec2 anchor, Vec2 position, Vec2 size, std::function<void()> onClick) {
  Image* image = CreateImage(name, parent, sprite, anchor, position, size);
  // The button sits on the image's own object, so both share one rect.
  auto* button = image->gameObject().AddComponent<Button>();
  button->onClick = std::move(onClick);
  return button;
}

}  // namespace AdUi
