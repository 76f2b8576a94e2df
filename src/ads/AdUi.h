#pragma once

#include <functional>
#include <string>

#include "platform/Math.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace platform

// The few UI builders the simulated ads draw their own panels with (the
// scenes' builders sit above the ads folder).
namespace AdUi {

// A root canvas that survives scene loads, drawn over everything at `order`.
platform::GameObject* CreateOverlay(const std::string& name, int order);
// A rect under `parent`: `anchor` a point of the parent, `position` the
// centre's offset from it, in reference pixels.
platform::GameObject* CreateRect(const std::string& name, platform::GameObject& parent,
                                 platform::Vec2 anchor, platform::Vec2 position,
                                 platform::Vec2 size);
platform::Image* CreateImage(const std::string& name, platform::GameObject& parent,
                             const std::string& sprite, platform::Vec2 anchor,
                             platform::Vec2 position, platform::Vec2 size);
// A bold one-line label filling `parent`.
platform::Text* CreateLabel(platform::GameObject& parent, const std::string& text, int fontSize,
                            platform::Color color);
platform::Button* CreateButton(const std::string& name, platform::GameObject& parent,
                               const std::string& sprite, platform::Vec2 anchor,
                               platform::Vec2 position, platform::Vec2 size,
                               std::function<void()> onClick);

}  // namespace AdUi
