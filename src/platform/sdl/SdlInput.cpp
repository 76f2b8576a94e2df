/*
 * Translate offers an SDL event to the mouse, finger and key translators in turn. The first to
 * recognise its type claims it and appends at most one engine event; an event that none claims
 * returns false, so the caller can treat it as a window event. Mouse positions are divided by the
 * window size, while finger positions arrive as fractions already; both are then scaled to output
 * pixels. SetSizes therefore has to follow each change of window size, or pointers land in the
 * wrong place.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include <optional>

namespace platform {

namespace {
// Keycodes follow the keyboard layout, so W is the key that types w, wherever it sits.
std::optional<KeyCode> KeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_AC_BACK:
      return KeyCode::Back;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_RETURN:
      return KeyCode::Return;
    case SDLK_w:
      return KeyCode::W;
    case SDLK_l:
      return KeyCode::L;
    case SDLK_d:
      return KeyCode::D;
    case SDLK_m:
      return KeyCode::M;
    case SDLK_LEFT:
      return KeyCode::Left;
    case SDLK_RIGHT:
      return KeyCode::Right;
    case SDLK_UP:
      return KeyCode::Up;
    case SDLK_DOWN:
      return KeyCode::Down;
    default:
      return std::nullopt;
  }
}
}  // namespace

void SdlInput::SetSizes(int windowWidth, int windowHeight, int outputWidth, int outputHeight) {
  // Sizes of zero or less become 1, which keeps the divisions in FromWindow defined.
  windowWidth_ = windowWidth > 0 ? windowWidth : 1;
  windowHeight_ = windowHeight > 0 ? windowHeight : 1;
  outputWidth_ = outputWidth > 0 ? outputWidth : 1;
  outputHeight_ = outputHeight > 0 ? outputHeight : 1;
}

Vec2 SdlInput::FromWindow(float x, float y) const {
  return FromNormalised(x / static_cast<float>(windowWidth_),
                        y / static_cast<float>(windowHeight_));
}

// SDL counts from the top; the engine from the bottom.
Vec2 SdlInput::FromNormalised(float x, float y) const {
  // With an output of 1080 by 1920, (0.25, 0.25) becomes (270, 1440).
  return {x * static_cast<float>(outputWidth_), (1 - y) * static_cast<float>(outputHeight_)};
}

bool SdlInput::Translate(const SDL_Event& event, std::vector<InputEvent>& into) {
  return TranslateMouse(event, into) || TranslateFinger(event, into) || TranslateKey(event, into);
}

bool SdlInput::TranslateMouse(const SDL_Event& event, std::vector<InputEvent>& into) {
  using Kind = InputEvent::Kind;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& b = event.button;
      // Touches come as finger events; their mouse copies would press twice.
      if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return true;
      Kind kind = event.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp;
      into.push_back({kind, FromWindow(static_cast<float>(b.x), static_cast<float>(b.y))});
      return true;
    }
    case SDL_MOUSEMOTION: {
      const SDL_MouseMotionEvent& m = event.motion;
      if (m.which == SDL_TOUCH_MOUSEID) return true;
      into.push_back(
          {Kind::PointerMove, FromWindow(static_cast<float>(m.x), static_cast<float>(m.y))});
      return true;
    }
    default:
      return false;
  }
}

bool SdlInput::TranslateFinger(const SDL_Event& event, std::vector<InputEvent>& into) {
  using Kind = InputEvent::Kind;
  if (event.type != SDL_FINGERDOWN && event.type != SDL_FINGERUP &&
      event.type != SDL_FINGERMOTION) {
    return false;
  }
  const SDL_TouchFingerEvent& f = event.tfinger;
  // The mouse's own touch copies: the mouse events already counted.
  if (f.touchId == SDL_MOUSE_TOUCHID) return true;
  Vec2 at = FromNormalised(f.x, f.y);
  if (event.type == SDL_FINGERDOWN) {
    // Claimed without an event, so finger_ keeps the id whose motion and lift are still awaited.
    if (fingerDown_) return true;
    fingerDown_ = true;
    finger_ = f.fingerId;
    into.push_back({Kind::PointerDown, at});
  } else if (fingerDown_ && f.fingerId == finger_) {
    bool lifted = event.type == SDL_FINGERUP;
    // The next finger put down becomes the pointer; one already resting on the screen stays
    // ignored until it is lifted and put down again.
    if (lifted) fingerDown_ = false;
    into.push_back({lifted ? Kind::PointerUp : Kind::PointerMove, at});
  }
  return true;
}

bool SdlInput::TranslateKey(const SDL_Event& event, std::vector<InputEvent>& into) {
  if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
  // A held key sends further key-downs marked as repeats; dropping them leaves one KeyDown per
  // press.
  if (event.key.repeat) return true;
  // A key without a mapping adds nothing but still counts as input.
  if (std::optional<KeyCode> key = KeyOf(event.key.keysym.sym)) {
    auto kind = event.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    into.push_back({kind, {}, *key});
  }
  return true;
}

}  // namespace platform
