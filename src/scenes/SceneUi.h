#pragma once

#include <functional>
#include <string>

#include "platform/Math.h"

namespace platform {
class Button;
class Camera;
class GameObject;
class Image;
class Text;
}  // namespace platform

// Small builders the scenes share, so each scene reads as its layout.

// Where a UI element goes, in the canvas's reference pixels (720 x 1280):
// `anchor` is a point of the parent (0..1 each way), `position` the offset of
// the element's centre from it.
struct UiPlace {
  platform::Vec2 anchor{0.5f, 0.5f};
  platform::Vec2 position{};
  platform::Vec2 size{100, 100};
};

// An orthographic camera tagged "MainCamera", `halfWidth` world units each
// side of x = 0 on a 9:16 screen and on any taller one (which shows more
// above and below); a wider screen shows more at the sides.
platform::Camera* CreateMainCamera(float halfWidth, platform::Color background);
// Art drawn at `size` on a 9:16 screen, grown (keeping its shape) to cover
// all the camera shows on this screen.
platform::Vec2 CoverSize(const platform::Camera& camera, platform::Vec2 size);
// The camera and the sunny meadow behind the menu screens.
void CreateMenuBackdrop();
// A world sprite centred at `position`, `size` world units large.
platform::GameObject* CreateWorldSprite(const std::string& name, const std::string& sprite,
                                        platform::Vec2 position, platform::Vec2 size,
                                        const std::string& sortingLayer);
platform::GameObject* CreateCanvas(const std::string& name, int sortingOrder = 0);
// An object with a RectTransform under `parent`.
platform::GameObject* CreateUiObject(const std::string& name, platform::GameObject& parent,
                                     const UiPlace& place);
platform::Image* CreateImage(const std::string& name, platform::GameObject& parent,
                             const std::string& sprite, const UiPlace& place);
// A label filling its parent; `lift` moves it up (reference pixels) to sit
// on the part of the art meant for text.
platform::Text* CreateLabel(const std::string& name, platform::GameObject& parent,
                            const std::string& text, int fontSize, float lift = 0);
// Bold, one line, in `color` with a drop shadow (Color::Clear() for none).
void StyleLabel(platform::Text& label, platform::Color color, platform::Color shadow,
                platform::Vec2 shadowOffset = {3, -3});
platform::Button* CreateButton(const std::string& name, platform::GameObject& parent,
                               const std::string& sprite, const UiPlace& place,
                               std::function<void()> onClick);
