#pragma once

#include <functional>
#include <string>

#include "platform/Math.h"
#include "scenes/SceneUi.h"

class AnimationManager;

namespace platform {
class Button;
class GameObject;
class Text;
}  // namespace platform

// The menu panels every scene shares, and the small builders they are made
// of. A panel is a hidden full-screen dimmer named as the panel, carrying its
// AnimationManager and an opening animation that grows its card ("Image")
// in and then calls OnFinished.

namespace panel_kit {

// The look shared by the panels.
inline constexpr platform::Color kTitleColor{0.45f, 0.22f, 0.08f, 1};
inline constexpr platform::Color kBodyColor{0.35f, 0.2f, 0.1f, 1};
inline constexpr platform::Color kLightText{1, 0.97f, 0.88f, 1};
inline constexpr platform::Color kTextShadow{0.2f, 0.08f, 0.05f, 0.8f};
inline constexpr platform::Color kScoreColor{0.78f, 0.36f, 0.05f, 1};
// A line that tells the player why something did not happen.
inline constexpr platform::Color kWarningColor{0.75f, 0.1f, 0.08f, 1};

// A hidden panel under `canvas` with its controller and opening animation.
AnimationManager* CreatePanel(const std::string& name, platform::GameObject& canvas);
// The cream card "Image" of a panel, with a title at its top.
platform::GameObject* CreateCard(platform::GameObject& panel, const std::string& title,
                                 platform::Vec2 size);
// A plate button with a label.
platform::Button* CreateTextButton(const std::string& name, platform::GameObject& parent,
                                   const std::string& sprite, const UiPlace& place,
                                   const std::string& text, std::function<void()> onClick);
// A round button with an icon on it.
platform::Button* CreateIconButton(const std::string& name, platform::GameObject& parent,
                                   const std::string& icon, const UiPlace& place,
                                   std::function<void()> onClick);
// The cross at the card's top right corner; it calls the panel's CloseMenu.
platform::Button* CreateCloseButton(platform::GameObject& card, AnimationManager& panel);
// The player's gems at the card's top left, on cards that show a price.
void CreateGemBalance(platform::GameObject& card);
// A green button showing a gem and the price, in the child "Price".
platform::Button* CreatePriceButton(const std::string& name, platform::GameObject& parent,
                                    const UiPlace& place, const std::string& price,
                                    std::function<void()> onClick);
// A plain text line, on the named object itself.
platform::Text* CreateText(const std::string& name, platform::GameObject& parent,
                           const UiPlace& place, const std::string& text, int fontSize,
                           platform::Color color);
// A text kept up to date by the HUD's counter of that name ("Lifes", "Gems" ...).
platform::Text* CreateCounterText(const std::string& name, platform::GameObject& parent,
                                  const UiPlace& place, int fontSize, platform::Color color);
// Three grey star slots with the gold stars "Star1".."Star3" over them, hidden.
void CreateStarRow(platform::GameObject& card, float y, float spacing, float size);

// Moves the panels under "Canvas" after everything else on it, so they are
// drawn over what was added to the canvas after them.
void RaisePanels();

// The panels found in more than one scene.
void BuildSettings(const std::string& name, platform::GameObject& canvas, bool inLevel);
void BuildGemsShop(platform::GameObject& canvas);
void BuildLiveShop(platform::GameObject& canvas);
void BuildTutorial(platform::GameObject& canvas);

// The "Music" loop, at the stored music volume once the store wakes.
void BuildMusic(const std::string& clip);

}  // namespace panel_kit
