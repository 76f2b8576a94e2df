#pragma once

#include <cstdint>
#include <vector>

#include "platform/Input.h"

union SDL_Event;

namespace platform {

// Turns SDL's events into the engine's: the mouse's left button or the first
// finger on the screen is the pointer; later fingers are ignored until the
// first lifts. Touches SDL also reports as mouse events (and the reverse) are
// taken once only.
class SdlInput {
 public:
  // Window size in SDL's event units and the drawing surface in pixels, which
  // differ on high-density screens.
  void SetSizes(int windowWidth, int windowHeight, int outputWidth, int outputHeight);
  // Adds the engine events for one SDL event; false when it was not input.
  bool Translate(const SDL_Event& event, std::vector<InputEvent>& into);

 private:
  Vec2 FromWindow(float x, float y) const;
  Vec2 FromNormalised(float x, float y) const;
  bool TranslateMouse(const SDL_Event& event, std::vector<InputEvent>& into);
  bool TranslateFinger(const SDL_Event& event, std::vector<InputEvent>& into);
  bool TranslateKey(const SDL_Event& event, std::vector<InputEvent>& into);

  int windowWidth_ = 1, windowHeight_ = 1, outputWidth_ = 1, outputHeight_ = 1;
  bool fingerDown_ = false;
  int64_t finger_ = 0;
};

}  // namespace platform
