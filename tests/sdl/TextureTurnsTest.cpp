// Turned draws from kept turns leave exactly the pixels SDL's software renderer
// leaves when it turns every draw itself: tilts of a few thousandths of a
// degree (falling balls), real turns, mirrored ones, tinted, faded, clipped,
// half off the window, at their own size or stretched.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sdl/RenderTarget.h"
#include "platform/sdl/TextureStretches.h"
#include "support/PatternedCanvas.h"

namespace platform {
namespace {

constexpr int kWidth = 200, kHeight = 150;
constexpr Uint32 kRgba = SDL_PIXELFORMAT_ABGR8888, kArgb = SDL_PIXELFORMAT_ARGB8888,
                 kXrgb = SDL_PIXELFORMAT_RGB888;

struct Case {
  std::string name;
  Uint32 textureFormat;
  Uint32 windowFormat;
  // The first draw's rect, bottom-left origin; each next draw moves a little.
  Rect rect;
  // The first draw's angle (anticlockwise, as the game turns) and each next one's step.
  float degrees;
  float step;
  bool flipX = false;
  Color tint{1, 1, 1, 1};
  // The clip; 0 wide: none.
  Viewport clip{0, 0, 0, 0};
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

struct Window : PatternedCanvas {
  explicit Window(Uint32 format) : PatternedCanvas(kWidth, kHeight, format) {}

  // A 38 x 38 ball-like picture: clear corners, soft edges, colour everywhere.
  SDL_Texture* Picture(Uint32 format) const {
    SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 38, 38, 32, format);
    for (int y = 0; y < art->h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(art->pixels) + y * art->pitch);
      for (int x = 0; x < art->w; ++x) {
        const int d2 = (x - 19) * (x - 19) + (y - 19) * (y - 19);
        const int alpha = d2 < 256 ? 255 : d2 < 400 ? 400 - d2 : 0;
        row[x] = SDL_MapRGBA(art->format, static_cast<Uint8>(x * 7), static_cast<Uint8>(y * 11),
                             static_cast<Uint8>((x * y) % 256), static_cast<Uint8>(alpha));
      }
    }
    return TextureOf(art);
  }
};

// Sixty draws, each a little further along and turned a step more, as a fall draws them.
void DrawAFall(Window& window, SDL_Texture* texture, const Case& c, TextureStretches* kept) {
  for (int i = 0; i < 60; ++i) {
    RenderTarget target(window.renderer, kHeight, Viewport{0, 0, kWidth, kHeight}, kept);
    if (c.clip.width > 0) target.ClipTo(c.clip);
    const int column = i % 12, row = i / 12;
    const Rect r{c.rect.x + static_cast<float>(column) * 11.3f,
                 c.rect.y + static_cast<float>(row) * 9.7f, c.rect.width, c.rect.height};
    target.Draw(texture, r, c.tint, c.degrees + static_cast<float>(i) * c.step, c.flipX, false);
    if (kept) kept->EndFrame();
  }
}

class TextureTurnsTest : public ::testing::TestWithParam<Case> {
 protected:
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
};

TEST_P(TextureTurnsTest, LeaveTheSamePixelsAsSdlTurningEveryDraw) {
  const Case& c = GetParam();
  Window plain(c.windowFormat), kept(c.windowFormat);
  ASSERT_TRUE(plain.renderer && kept.renderer) << SDL_GetError();
  SDL_Texture* plainPicture = plain.Picture(c.textureFormat);
  SDL_Texture* keptPicture = kept.Picture(c.textureFormat);
  TextureStretches stretches(kept.renderer, kept.surface);
  ASSERT_TRUE(stretches.active());

  DrawAFall(plain, plainPicture, c, nullptr);
  DrawAFall(kept, keptPicture, c, &stretches);

  EXPECT_TRUE(plain.Pixels() == kept.Pixels());
  EXPECT_GT(stretches.turnCount(), 0) << "no draw came from a kept turn";
  stretches.Forget(keptPicture);
  SDL_DestroyTexture(plainPicture);
  SDL_DestroyTexture(keptPicture);
}

INSTANTIATE_TEST_SUITE_P(
    Draws, TextureTurnsTest,
    ::testing::Values(
        Case{"TiltedAtItsOwnSize", kArgb, kXrgb, {5.2f, 4.9f, 38, 38}, 0.0003f, -0.00051f},
        Case{"TiltedAndStretched", kRgba, kXrgb, {5.7f, 3.1f, 38.2f, 38.2f}, -0.02f, 0.0007f},
        Case{"TiltedOnAWindowWithAlpha", kRgba, kArgb, {5.7f, 3.1f, 38.2f, 38.2f}, 0.01f, 0.0003f},
        // Every draw at one angle, and then at angles a few millionths apart.
        Case{"Turned", kRgba, kXrgb, {8.4f, 6.6f, 41.3f, 30.6f}, 33.5f, 0.0f},
        Case{"TurnedAFewMillionthsApart", kArgb, kArgb, {8.4f, 6.6f, 36.5f, 36.5f}, -71, 0.000001f},
        Case{"TiltedAndMirrored", kRgba, kXrgb, {6.1f, 5.5f, 38.2f, 38.2f}, 0.004f, 0.0002f, true},
        Case{"TintedAndFaded",
             kRgba,
             kXrgb,
             {6.1f, 5.5f, 38.2f, 38.2f},
             0.004f,
             -0.0002f,
             false,
             {0.35f, 0.12f, 0.9f, 0.45f}},
        Case{"CutByTheClip",
             kRgba,
             kXrgb,
             {6.1f, 5.5f, 38.2f, 38.2f},
             0.006f,
             0.0001f,
             false,
             {1, 1, 1, 1},
             {40, 30, 90, 60}},
        Case{
            "PastTheWindowsEdges", kRgba, kXrgb, {-20.6f, -15.2f, 38.2f, 38.2f}, -0.003f, 0.0001f}),
    [](const ::testing::TestParamInfo<Case>& testInfo) { return testInfo.param.name; });

// A texture destroyed and another made at its address never shows the old turn.
TEST_F(TextureTurnsTest, AForgottenTexturesTurnIsNeverDrawnAgain) {
  Window window(kXrgb);
  TextureStretches stretches(window.renderer);
  SDL_Texture* picture = window.Picture(kArgb);
  const SDL_FRect dst{10, 10, 38, 38};
  SDL_Rect at{};
  ASSERT_EQ(stretches.FindTurn(picture, dst, 0.001, SDL_FLIP_NONE, at), nullptr)
      << "made at the second sight";
  ASSERT_NE(stretches.FindTurn(picture, dst, 0.0011, SDL_FLIP_NONE, at), nullptr);
  stretches.Forget(picture);
  EXPECT_EQ(stretches.FindTurn(picture, dst, 0.001, SDL_FLIP_NONE, at), nullptr);
  SDL_DestroyTexture(picture);
}

}  // namespace
}  // namespace platform
