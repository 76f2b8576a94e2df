// SDL's events as the engine should see them: one pointer, origin
// bottom-left, in drawing pixels, each touch counted once.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/SdlInput.h"

using namespace platform;
using Kind = InputEvent::Kind;

namespace {

// Feeds hand-made SDL events to SdlInput and checks the engine events that come out. The helpers
// fill in just the fields a test needs and leave the rest of the event zero. The fixture sets the
// window and drawing sizes, then gathers the results of a whole list of events in one vector. A
// single SdlInput serves each test, so what it remembers of one event, such as the finger that
// holds the pointer, affects the next.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// Takes x and y as fractions of the window, 0 to 1 from the top left, where MouseButton takes
// window units.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger, SDL_TouchID device = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// A repeat other than 0 marks the key-downs SDL sends while a key is held.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

void ExpectAt(const InputEvent& e, Vec2 at) {
  EXPECT_NEAR(e.screen.x, at.x, 1e-3f);
  EXPECT_NEAR(e.screen.y, at.y, 1e-3f);
}

class SdlInputTest : public ::testing::Test {
 protected:
  // A window of 450 x 800 units over 900 x 1600 pixels, so window units double on both axes.
  SdlInputTest() { input.SetSizes(450, 800, 900, 1600); }
  std::vector<InputEvent> Translate(std::initializer_list<SDL_Event> events) {
    std::vector<InputEvent> out;
    for (const SDL_Event& e : events) input.Translate(e, out);
    return out;
  }
  SdlInput input;
};

TEST_F(SdlInputTest, TheMouseIsThePointerCountedFromTheBottomInDrawingPixels) {
  auto out = Translate(
      {MouseButton(SDL_MOUSEBUTTONDOWN, 100, 700), MouseButton(SDL_MOUSEBUTTONUP, 450, 0)});
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].kind, Kind::PointerDown);
  // y is flipped before it is scaled: (800 - 700) * 2 = 200.
  ExpectAt(out[0], {200, 200});  // doubled: the drawing surface is high-density
  EXPECT_EQ(out[1].kind, Kind::PointerUp);
  // The window's top right corner lands exactly on the full drawing size, with no pixel taken off:
  // (800 - 0) * 2 = 1600.
  ExpectAt(out[1], {900, 1600});
}

TEST_F(SdlInputTest, ATouchPressesOnceThoughSdlAlsoReportsItAsAMouse) {
  auto out = Translate({Finger(SDL_FINGERDOWN, 0.5f, 0.25f, 7),
                        MouseButton(SDL_MOUSEBUTTONDOWN, 225, 200, SDL_TOUCH_MOUSEID),
                        Finger(SDL_FINGERUP, 0.5f, 0.25f, 7),
                        MouseButton(SDL_MOUSEBUTTONUP, 225, 200, SDL_TOUCH_MOUSEID)});
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].kind, Kind::PointerDown);
  // 0.5 * 900 = 450 and (1 - 0.25) * 1600 = 1200. The mouse copies at (225, 200) mean the same
  // spot, so only their device id tells them apart.
  ExpectAt(out[0], {450, 1200});
  EXPECT_EQ(out[1].kind, Kind::PointerUp);
}

TEST_F(SdlInputTest, AMouseClickPressesOnceThoughSdlAlsoReportsItAsATouch) {
  auto out = Translate({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10),
                        Finger(SDL_FINGERDOWN, 0.02f, 0.01f, 0, SDL_MOUSE_TOUCHID)});
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].kind, Kind::PointerDown);
}

TEST_F(SdlInputTest, OnlyTheFirstFingerMovesThePointerUntilItLifts) {
  auto out =
      Translate({Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 1), Finger(SDL_FINGERDOWN, 0.9f, 0.9f, 2),
                 Finger(SDL_FINGERMOTION, 0.8f, 0.8f, 2), Finger(SDL_FINGERUP, 0.9f, 0.9f, 2),
                 Finger(SDL_FINGERMOTION, 0.2f, 0.1f, 1), Finger(SDL_FINGERUP, 0.2f, 0.1f, 1),
                 Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 2)});
  std::vector<Kind> kinds;
  for (const InputEvent& e : out) kinds.push_back(e.kind);
  // Seven events leave four: finger 2 going down, moving and lifting while finger 1 is held gives
  // nothing, and its new press counts once finger 1 is up.
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::PointerDown, Kind::PointerMove, Kind::PointerUp,
                                      Kind::PointerDown}));
  // Finger 1's place, 0.2 * 900 and (1 - 0.1) * 1600, not finger 2's.
  ExpectAt(out[1], {180, 1440});
}

TEST_F(SdlInputTest, BackKeysAndDebugKeysArriveOnceWhileHeld) {
  auto out = Translate({Key(SDL_KEYDOWN, SDLK_ESCAPE), Key(SDL_KEYDOWN, SDLK_ESCAPE, 1),
                        Key(SDL_KEYDOWN, SDLK_AC_BACK), Key(SDL_KEYDOWN, SDLK_w),
                        Key(SDL_KEYDOWN, SDLK_F12), Key(SDL_KEYUP, SDLK_w)});
  // Of six events the repeated Escape and F12 leave nothing.
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0].key, KeyCode::Escape);
  EXPECT_EQ(out[1].key, KeyCode::Back);
  EXPECT_EQ(out[2].key, KeyCode::W);
  EXPECT_EQ(out[3].kind, Kind::KeyUp);
}

}  // namespace
