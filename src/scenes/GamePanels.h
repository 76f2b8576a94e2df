#pragma once

namespace platform {
class GameObject;
}

// The menu panels of a level and the HUD's buttons that open them.
namespace GamePanels {

// Under "Canvas": the won, out-of-moves and lost panels, pause, the shops,
// the boost panel and the help page.
void Build(platform::GameObject& canvas);
// On the HUD canvas: the pause button and the three boost buttons.
void BuildHudButtons(platform::GameObject& hud, platform::GameObject& canvas);

}  // namespace GamePanels
