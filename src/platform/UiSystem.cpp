/*
 * Turns a frame's pointer state into clicks on buttons and drags of sliders. TopmostAt finds the
 * pressable object drawn last under the point, and HandlerFor climbs from it to the control that
 * answers. Press remembers that control, Hold updates it, and Release lets go of it, clicking a
 * button only if the pointer is still over it. Down, held and up are handled in that order, so a
 * press and release within one frame still click.
 */
#include "platform/UiSystem.h"

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Slider.h"

namespace platform {

namespace {
// A slider that is enabled but not interactable still counts, so it blocks what lies under it.
bool TakesPresses(const GameObject& object) {
  if (auto* image = object.GetComponent<Image>(); image && image->enabled && image->raycastTarget) {
    return true;
  }
  if (auto* button = object.GetComponent<Button>(); button && button->enabled) return true;
  if (auto* slider = object.GetComponent<Slider>(); slider && slider->enabled) return true;
  return false;
}

bool CoversPoint(const GameObject& object, Vec2 screen, const Viewport& viewport) {
  auto* rect = object.GetComponent<RectTransform>();
  return rect && rect->ScreenRect(viewport).Contains(screen);
}

// The Button or Slider that handles a press on `hit`: its own, else the
// nearest one above it on the same canvas.
Component* HandlerFor(GameObject* hit) {
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    GameObject& o = t->gameObject();
    // On an object with both, the button wins over the slider.
    if (auto* button = o.GetComponent<Button>(); button && button->enabled) return button;
    if (auto* slider = o.GetComponent<Slider>(); slider && slider->enabled) return slider;
    // Tested after the controls, so one on the canvas object itself is still found.
    if (o.GetComponent<Canvas>()) break;
  }
  return nullptr;
}

bool AreaContains(const Viewport& area, Vec2 screen) {
  return Rect{area.x, area.y, area.width, area.height}.Contains(screen);
}

Viewport CurrentViewport() { return Engine::Get().backend().viewport(); }
}  // namespace

UiSystem::UiSystem() = default;
UiSystem::~UiSystem() = default;

GameObject* UiSystem::TopmostAt(Vec2 screen) const {
  Viewport viewport = CurrentViewport();
  GameObject* top = nullptr;
  for (Canvas* canvas : Canvas::InDrawOrder()) {
    // What lies past a canvas's area is not drawn there, so it is not hit there either.
    if (!AreaContains(canvas->Area(viewport), screen)) continue;
    for (GameObject* o : canvas->ObjectsInDrawOrder()) {
      // Later objects are drawn over earlier ones, so the last match wins and the loop must run to
      // its end.
      if (TakesPresses(*o) && CoversPoint(*o, screen, viewport)) top = o;
    }
  }
  return top;
}

bool UiSystem::IsPointerOverUI(Vec2 screen) const { return TopmostAt(screen) != nullptr; }

void UiSystem::HandleInput(const InputState& input) {
  Vec2 at = input.pointerPosition();
  if (input.pointerDown()) Press(at);
  if (input.pointerHeld()) Hold(at);
  if (input.pointerUp()) Release(at);
}

void UiSystem::Press(Vec2 screen) {
  // An image without a control above it gives no handler: the press does nothing, yet it does not
  // reach a button behind the image.
  Component* handler = HandlerFor(TopmostAt(screen));
  if (auto* button = dynamic_cast<Button*>(handler); button && button->CanBeClicked()) {
    pressedButton_ = button;
    button->pressed_ = true;
  }
  if (auto* slider = dynamic_cast<Slider*>(handler); slider && slider->CanBeDragged()) {
    draggedSlider_ = slider;
    slider->SetValue(slider->ValueAt(screen));
  }
}

bool UiSystem::IsOverPressedButton(Vec2 screen) const {
  Button* pressed = pressedButton_.get();
  // Compares handlers, not hit objects, so a label image inside the button counts as the button.
  // The null test keeps "nothing pressed" from matching "no handler".
  return pressed && HandlerFor(TopmostAt(screen)) == pressed;
}

void UiSystem::Hold(Vec2 screen) {
  if (Button* button = pressedButton_.get()) {
    // Sliding off a held button un-darkens it, as the release there won't click.
    button->pressed_ = button->CanBeClicked() && IsOverPressedButton(screen);
  }
  // There is no test that the pointer is over the slider; past either end ValueAt clamps to 0 or
  // 1.
  if (Slider* slider = draggedSlider_.get(); slider && slider->CanBeDragged()) {
    slider->SetValue(slider->ValueAt(screen));
  }
}

void UiSystem::Release(Vec2 screen) {
  draggedSlider_ = nullptr;
  Button* button = pressedButton_.get();
  if (!button) return;
  // Asked before pressedButton_ is cleared, because the test reads it.
  bool clicked = IsOverPressedButton(screen);
  button->pressed_ = false;
  pressedButton_ = nullptr;
  // Comes last, when the press state is already reset, so whatever the click sets off finds no
  // button held.
  if (clicked) button->Click();
}

}  // namespace platform
