// A texture drawn from a kept stretch leaves exactly the pixels SDL's software
// renderer leaves when it stretches the texture itself.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <ostream>
#include <string>
#include <tuple>

#include "platform/sdl/DrawList.h"
#include "platform/sdl/RenderTarget.h"
#include "platform/sdl/TextureStretches.h"
#include "support/PatternedCanvas.h"

namespace platform {
namespace {

// Draws the same picture on two equal surfaces, once with SDL stretching it and once through
// RenderTarget with kept stretches, and requires the results to match byte for byte. Canvas holds
// a surface with its renderer and makes the picture; a Case gives formats, place, turn, tint and
// clip; DrawTwice makes the same draws on either side. Two further tests check that draws without
// alpha change nothing and that a forgotten texture's stretch is gone.
constexpr int kWidth = 160, kHeight = 120;

// The fields from degrees on have defaults, so a case may stop after its rect. Cases are filled in
// by position, so a new field belongs at the end.
struct Case {
  std::string name;
  // Whether a stretch is kept for it (not when SDL would stretch a part).
  bool kept;
  Uint32 textureFormat;
  Uint32 windowFormat;
  // Bottom-left origin, as the game draws.
  Rect rect;
  float degrees = 0;
  bool flipX = false;
  // The clip; 0 wide: none.
  Viewport clip{0, 0, 0, 0};
  Color tint{1, 1, 1, 1};
};

// GoogleTest finds this by the argument's type and prints the case's name instead of its raw
// bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

struct Canvas : PatternedCanvas {
  explicit Canvas(Uint32 format) : PatternedCanvas(kWidth, kHeight, format) {}

  // An opaque picture, as a level's background is, 150 x 110.
  SDL_Texture* Backdrop(Uint32 format) const {
    SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 150, 110, 32, format);
    for (int y = 0; y < art->h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(art->pixels) + y * art->pitch);
      for (int x = 0; x < art->w; ++x) {
        row[x] = SDL_MapRGBA(art->format, static_cast<Uint8>(x), static_cast<Uint8>(y * 2),
                             static_cast<Uint8>(x ^ y), 255);
      }
    }
    return TextureOf(art);
  }

  // A 37 x 23 picture with every alpha from clear to opaque, as a sprite has.
  SDL_Texture* Picture(Uint32 format) const {
    SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 37, 23, 32, format);
    for (int y = 0; y < art->h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(art->pixels) + y * art->pitch);
      for (int x = 0; x < art->w; ++x) {
        row[x] = SDL_MapRGBA(art->format, static_cast<Uint8>(x * 7), static_cast<Uint8>(y * 11),
                             static_cast<Uint8>((x * y) % 256), static_cast<Uint8>((x + y) * 9));
      }
    }
    return TextureOf(art);
  }
};

class TextureStretchesTest : public ::testing::TestWithParam<Case> {
 protected:
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
};

// With null stretches both draws are SDL's own, which gives the reference picture.
void DrawTwice(Canvas& canvas, SDL_Texture* texture, const Case& c, TextureStretches* stretches) {
  RenderTarget target(canvas.renderer, kHeight, Viewport{0, 0, kWidth, kHeight}, stretches);
  if (c.clip.width > 0) target.ClipTo(c.clip);
  // The first draw of a size is SDL's own; the second comes from the kept stretch.
  for (int i = 0; i < 2; ++i) target.Draw(texture, c.rect, c.tint, c.degrees, c.flipX, false);
}

TEST_P(TextureStretchesTest, LeavesTheSamePixelsAsSdlStretchingItself) {
  const Case& c = GetParam();
  Canvas plain(c.windowFormat), kept(c.windowFormat);
  ASSERT_TRUE(plain.renderer && kept.renderer) << SDL_GetError();
  SDL_Texture* plainPicture = plain.Picture(c.textureFormat);
  SDL_Texture* keptPicture = kept.Picture(c.textureFormat);
  TextureStretches stretches(kept.renderer, kept.surface);
  ASSERT_TRUE(stretches.active());

  DrawTwice(plain, plainPicture, c, nullptr);
  DrawTwice(kept, keptPicture, c, &stretches);

  EXPECT_EQ(std::memcmp(plain.surface->pixels, kept.surface->pixels,
                        static_cast<size_t>(plain.surface->pitch) * kHeight),
            0);
  EXPECT_EQ(stretches.stretchCount() > 0, c.kept);
  stretches.Forget(keptPicture);
  SDL_DestroyTexture(plainPicture);
  SDL_DestroyTexture(keptPicture);
}

constexpr Uint32 kRgba = SDL_PIXELFORMAT_ABGR8888, kArgb = SDL_PIXELFORMAT_ARGB8888,
                 kXrgb = SDL_PIXELFORMAT_RGB888;

INSTANTIATE_TEST_SUITE_P(
    Draws, TextureStretchesTest,
    ::testing::Values(
        Case{"Smaller", true, kRgba, kArgb, {10.3f, 20.6f, 30.4f, 17.9f}},
        Case{"Larger", true, kRgba, kArgb, {40.5f, 10.2f, 61.7f, 44.1f}},
        Case{"OnAWindowWithoutAlpha", true, kRgba, kXrgb, {12.2f, 30.1f, 50.5f, 31.3f}},
        Case{"SameLayoutAsTheWindow", true, kArgb, kArgb, {5.5f, 7.7f, 33.3f, 19.9f}},
        Case{"Tinted",
             true,
             kRgba,
             kArgb,
             {20, 20, 45.6f, 28.2f},
             0,
             false,
             {},
             {1, 0.5f, 0.2f, 0.6f}},
        Case{"Turned", true, kRgba, kArgb, {50.4f, 40.8f, 41.3f, 26.6f}, 33.5f},
        Case{"TurnedOnAWindowWithoutAlpha", true, kRgba, kXrgb, {50.4f, 40.8f, 41.3f, 26.6f}, -71},
        Case{"Mirrored", true, kRgba, kArgb, {30, 30, 28.8f, 18.1f}, 0, true},
        Case{"PastTheWindowsEdge", true, kRgba, kArgb, {-9.6f, 100.3f, 40.2f, 30.9f}},
        Case{"CutByTheClip",
             false,
             kRgba,
             kArgb,
             {30.2f, 30.2f, 50.7f, 40.4f},
             0,
             false,
             {50, 40, 60, 50}},
        Case{"TurnedAndCutByTheClip",
             true,
             kRgba,
             kArgb,
             {30.2f, 30.2f, 50.7f, 40.4f},
             12,
             false,
             {50, 40, 60, 50}},
        Case{"InsideTheClip",
             true,
             kRgba,
             kArgb,
             {60.2f, 50.2f, 20.7f, 20.4f},
             0,
             false,
             {50, 40, 60, 50}},
        Case{"OwnSize", false, kRgba, kArgb, {10.5f, 10.5f, 37, 23}}),
    [](const ::testing::TestParamInfo<Case>& testInfo) { return testInfo.param.name; });

// Drawn with no alpha, a texture or a fill is skipped: SDL itself would leave
// every pixel as it was.
TEST_F(TextureStretchesTest, ANoAlphaDrawIsSkippedAndLeavesWhatSdlLeaves) {
  Canvas plain(kArgb), skipped(kArgb);
  SDL_Texture* plainPicture = plain.Picture(kRgba);
  SDL_Texture* skippedPicture = skipped.Picture(kRgba);
  // An alpha above zero that still comes to 0 as a byte: 0.001 * 255 = 0.255. The plain side is
  // given that 0 directly.
  const Color clear{1, 0.5f, 0.2f, 0.001f};
  struct Draw {
    SDL_FRect at;
    double angle;
  };
  // In SDL's coordinates, from the top left: one at the picture's own size, one stretched, one
  // stretched and turned.
  const Draw draws[] = {{{10, 10, 37, 23}, 0},
                        {{40.5f, 30.2f, 51.3f, 33.1f}, 0},
                        {{60.2f, 50.7f, 30.4f, 19.9f}, -27}};
  SDL_SetTextureAlphaMod(plainPicture, 0);
  SDL_SetTextureColorMod(plainPicture, 255, 128, 51);
  SDL_SetRenderDrawColor(plain.renderer, 255, 128, 51, 0);
  SDL_SetRenderDrawBlendMode(plain.renderer, SDL_BLENDMODE_BLEND);
  RenderTarget target(skipped.renderer, kHeight, Viewport{0, 0, kWidth, kHeight});
  for (const Draw& d : draws) {
    SDL_RenderCopyExF(plain.renderer, plainPicture, nullptr, &d.at, d.angle, nullptr,
                      SDL_FLIP_NONE);
    // Flips y to count from the bottom, so the first draw lands at 120 - 10 - 23 = 87, and negates
    // the angle, because SDL turns clockwise and the target the other way.
    target.Draw(skippedPicture, {d.at.x, kHeight - d.at.y - d.at.h, d.at.w, d.at.h}, clear,
                static_cast<float>(-d.angle));
  }
  const SDL_FRect fill{5, 5, 100, 80};
  SDL_RenderFillRectF(plain.renderer, &fill);
  // The same area as the SDL fill: 120 - 5 - 80 = 35 from the bottom.
  target.Fill({5, kHeight - 85.0f, 100, 80}, clear);

  EXPECT_EQ(std::memcmp(plain.surface->pixels, skipped.surface->pixels,
                        static_cast<size_t>(plain.surface->pitch) * kHeight),
            0);
  SDL_DestroyTexture(plainPicture);
  SDL_DestroyTexture(skippedPicture);
}

// A big opaque stretch drawn frame after frame, read back on the way and then
// copied instead of blended, leaves SDL's pixels each frame; a fill under it
// and a sprite over it too.
TEST_F(TextureStretchesTest, ABackdropDrawnFrameAfterFrameLeavesWhatSdlLeaves) {
  for (const Uint32 window : {kXrgb, kArgb}) {
    for (const Uint32 format : {kRgba, kArgb}) {
      Canvas plain(window), kept(window);
      SDL_Texture* plainBackdrop = plain.Backdrop(format);
      SDL_Texture* keptBackdrop = kept.Backdrop(format);
      SDL_Texture* plainPicture = plain.Picture(kRgba);
      SDL_Texture* keptPicture = kept.Picture(kRgba);
      TextureStretches stretches(kept.renderer, kept.surface);
      for (int frame = 0; frame < 40; ++frame) {
        // Under the backdrop, a fill it covers (left out once the backdrop is
        // copied) or, every other frame, one of a new colour past its edges (never).
        const float shade = static_cast<float>(frame) / 40;
        const Rect fill =
            frame % 2 == 0 ? Rect{10.5f, 8.2f, 90.3f, 60.6f} : Rect{0, 0, kWidth, kHeight};
        auto drawFrame = [&](RenderTarget& target, SDL_Texture* backdrop, SDL_Texture* picture) {
          target.ClipTo({3, 4, 150, 110});
          target.Fill(fill, {shade, 0.9f, 1 - shade, 1});
          target.Draw(backdrop, {-2.5f, 1.3f, 140.6f, 101.2f}, {1, 1, 1, 1});
          target.Draw(picture, {static_cast<float>(frame), 20, 37, 23}, {1, 1, 1, 0.5f});
        };
        RenderTarget direct(plain.renderer, kHeight, Viewport{0, 0, kWidth, kHeight});
        drawFrame(direct, plainBackdrop, plainPicture);
        // The window's way: recorded, then played with the kept copies.
        DrawList calls;
        RenderTarget recorder(calls, kHeight, Viewport{0, 0, kWidth, kHeight});
        drawFrame(recorder, keptBackdrop, keptPicture);
        RenderTarget played(kept.renderer, kHeight, Viewport{0, 0, kWidth, kHeight}, &stretches);
        calls.PlayOnto(played);
        stretches.EndFrame();
        ASSERT_EQ(std::memcmp(plain.surface->pixels, kept.surface->pixels,
                              static_cast<size_t>(plain.surface->pitch) * kHeight),
                  0)
            << "frame " << frame << ", " << SDL_GetPixelFormatName(format) << " on "
            << SDL_GetPixelFormatName(window);
      }
      for (SDL_Texture* t : {plainBackdrop, keptBackdrop, plainPicture, keptPicture}) {
        stretches.Forget(t);
        SDL_DestroyTexture(t);
      }
    }
  }
}

// A texture destroyed and another made at its address never shows the old pixels.
TEST_F(TextureStretchesTest, AForgottenTexturesStretchIsNeverDrawnAgain) {
  Canvas canvas(kArgb);
  TextureStretches stretches(canvas.renderer);
  SDL_Texture* picture = canvas.Picture(kRgba);
  // The first request for a size gets null, which leaves that draw to SDL; asking again for the
  // same size gets the stretch.
  ASSERT_EQ(stretches.Find(picture, 20, 10, false), nullptr) << "made at the first sight";
  ASSERT_NE(stretches.Find(picture, 20, 10, false), nullptr);
  stretches.Forget(picture);
  // The same pointer stands in for a new texture at the old address: it must count as a first
  // sight again.
  EXPECT_EQ(stretches.Find(picture, 20, 10, false), nullptr);
  SDL_DestroyTexture(picture);
}

}  // namespace
}  // namespace platform
