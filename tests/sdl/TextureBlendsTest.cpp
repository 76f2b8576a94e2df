// Tinted and faded draws blended from kept pixels leave exactly the pixels
// SDL's software renderer leaves when it blends them itself.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/RenderTarget.h"
#include "platform/sdl/TextureStretches.h"
#include "support/PatternedCanvas.h"

namespace platform {
namespace {

constexpr int kWidth = 160, kHeight = 120;
constexpr Uint32 kArgb = SDL_PIXELFORMAT_ARGB8888, kXrgb = SDL_PIXELFORMAT_RGB888,
                 kRgba = SDL_PIXELFORMAT_ABGR8888;
#if defined(__x86_64__)
constexpr bool kOpaqueCopied = true;
#else
constexpr bool kOpaqueCopied = false;
#endif

struct Case {
  std::string name;
  Uint32 windowFormat;
  // Bottom-left origin, as the game draws; each of the four draws moves a little.
  Rect rect;
  Color tint;
  // The clip; 0 wide: none.
  Viewport clip{0, 0, 0, 0};
  // Whether the kept pixels blend it (not when SDL's own way is quick or differs).
  bool blendedHere = true;
  // A picture with no clear pixel, as a background is.
  bool opaque = false;
  Uint32 textureFormat = kArgb;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

struct Window : PatternedCanvas {
  explicit Window(Uint32 format) : PatternedCanvas(kWidth, kHeight, format) {}
};

// A 34 x 30 raster as a label's text has: clear rows above and below, clear
// margins, every alpha in the strokes, colour under clear pixels too.
SDL_Surface* TextLikeRaster(bool opaque = false, Uint32 format = kArgb) {
  SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 34, 30, 32, format);
  for (int y = 0; y < art->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(art->pixels) + y * art->pitch);
    for (int x = 0; x < art->w; ++x) {
      const bool stroke = y >= 6 && y < 24 && x >= 1 && x < 33 && (x / 4 + y / 3) % 3 != 0;
      const int alpha = opaque ? 255 : stroke ? (x * 37 + y * 11) % 256 : 0;
      row[x] = SDL_MapRGBA(art->format, static_cast<Uint8>(200 + x), static_cast<Uint8>(y * 8),
                           static_cast<Uint8>(x * y), static_cast<Uint8>(alpha));
    }
  }
  return art;
}

SDL_Texture* TextureOf(SDL_Renderer* renderer, const SDL_Surface& raster) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, const_cast<SDL_Surface*>(&raster));
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

void DrawFour(Window& window, SDL_Texture* texture, const Case& c, TextureStretches* kept) {
  RenderTarget target(window.renderer, kHeight, Viewport{0, 0, kWidth, kHeight}, kept);
  if (c.clip.width > 0) target.ClipTo(c.clip);
  for (int i = 0; i < 4; ++i) {
    const Rect r{c.rect.x + static_cast<float>(i) * 9.4f, c.rect.y + static_cast<float>(i) * 7.3f,
                 c.rect.width, c.rect.height};
    const Color faded{c.tint.r, c.tint.g, c.tint.b, c.tint.a * (1 - 0.2f * static_cast<float>(i))};
    target.Draw(texture, r, faded);
  }
}

class TextureBlendsTest : public ::testing::TestWithParam<Case> {
 protected:
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
};

TEST_P(TextureBlendsTest, LeaveTheSamePixelsAsSdlBlendingThemItself) {
  const Case& c = GetParam();
  Window plain(c.windowFormat), kept(c.windowFormat);
  ASSERT_TRUE(plain.renderer && kept.renderer) << SDL_GetError();
  SDL_Surface* raster = TextLikeRaster(c.opaque, c.textureFormat);
  SDL_Texture* plainText = TextureOf(plain.renderer, *raster);
  SDL_Texture* keptText = TextureOf(kept.renderer, *raster);
  TextureStretches stretches(kept.renderer, kept.surface);
  stretches.KeepPixels(keptText, *raster);

  DrawFour(plain, plainText, c, nullptr);
  DrawFour(kept, keptText, c, &stretches);

  EXPECT_TRUE(plain.Pixels() == kept.Pixels());
  auto channel = [](float v) { return static_cast<uint8_t>(std::lround(v * 255)); };
  const SDL_FRect at{c.rect.x, kHeight - c.rect.y - c.rect.height, c.rect.width, c.rect.height};
  EXPECT_EQ(stretches.Blend(keptText, at, {0, 0, kWidth, kHeight}, channel(c.tint.r),
                            channel(c.tint.g), channel(c.tint.b), channel(c.tint.a)),
            c.blendedHere);
  stretches.Forget(keptText);
  SDL_DestroyTexture(plainText);
  SDL_DestroyTexture(keptText);
  SDL_FreeSurface(raster);
}

INSTANTIATE_TEST_SUITE_P(
    Draws, TextureBlendsTest,
    ::testing::Values(
        Case{"FadedWhite", kXrgb, {10.6f, 12.2f, 34, 30}, {1, 1, 1, 0.6f}},
        Case{"FadedShadow", kXrgb, {11.2f, 9.9f, 34, 30}, {0.35f, 0.12f, 0.02f, 0.85f}},
        Case{"TintedOpaque", kXrgb, {11.2f, 9.9f, 34, 30}, {0.5f, 1, 0.25f, 1}},
        Case{"OnAWindowWithAlpha", kArgb, {10.6f, 12.2f, 34, 30}, {0.35f, 0.12f, 0.02f, 0.7f}},
        Case{
            "CutByTheClip", kXrgb, {20.3f, 20.7f, 34, 30}, {0.8f, 0.6f, 1, 0.5f}, {30, 25, 40, 30}},
        Case{"PastTheWindowsEdges", kXrgb, {-15.7f, -10.4f, 34, 30}, {1, 1, 1, 0.3f}},
        Case{"PastTheFarEdges", kArgb, {140.2f, 100.9f, 34, 30}, {1, 1, 1, 0.3f}},
        // Stretched, SDL stretches it; untinted, SDL's quick blend rounds its own way.
        Case{"Stretched", kXrgb, {10.6f, 12.2f, 40.5f, 33.2f}, {1, 1, 1, 0.6f}, {}, false},
        Case{"Untinted", kXrgb, {10.6f, 12.2f, 34, 30}, {1, 1, 1, 1}, {}, false},
        // SDL copies an opaque picture's pixels whole (its x86-64 blitter), and so does this.
        Case{
            "OpaqueUntinted", kXrgb, {-5.3f, 95.2f, 34, 30}, {1, 1, 1, 1}, {}, kOpaqueCopied, true},
        Case{"OpaqueUntintedOnAWindowWithAlpha",
             kArgb,
             {20.3f, 20.7f, 34, 30},
             {1, 1, 1, 1},
             {30, 25, 40, 30},
             kOpaqueCopied,
             true},
        Case{"OpaqueTinted", kXrgb, {10.6f, 12.2f, 34, 30}, {0.9f, 0.5f, 1, 1}, {}, true, true},
        Case{"OpaqueUntintedInTheOtherOrder",
             kXrgb,
             {-5.3f, 95.2f, 34, 30},
             {1, 1, 1, 1},
             {},
             true,
             true,
             kRgba},
        Case{"FadedInTheOtherOrder",
             kArgb,
             {10.6f, 12.2f, 34, 30},
             {0.35f, 0.12f, 0.02f, 0.7f},
             {},
             true,
             false,
             kRgba}),
    [](const ::testing::TestParamInfo<Case>& testInfo) { return testInfo.param.name; });

// See-through fills (a panel's dimming, a bar's shade) filled here leave
// exactly what SDL's blended fill leaves, on windows with and without alpha.
TEST_F(TextureBlendsTest, SeeThroughFillsLeaveWhatSdlLeaves) {
  struct Fill {
    Rect rect;
    Color color;
  };
  const Fill fills[] = {{{0, 0, kWidth, kHeight}, {0, 0, 0, 0.55f}},
                        {{0, 0, kWidth, 81.2f}, {0.05f, 0.03f, 0.1f, 0.35f}},
                        {{-7.6f, 30.3f, 50.9f, 20.2f}, {1, 0.5f, 0.25f, 0.01f}},
                        {{120.7f, 100.4f, 60, 40}, {0.9f, 0.9f, 0.2f, 0.99f}},
                        {{30.2f, 40.8f, 0.4f, 0.3f}, {1, 1, 1, 0.5f}},
                        {{10, 10, 30, 30}, {0.2f, 0.4f, 0.6f, 1}}};
  for (const Uint32 format : {kXrgb, kArgb}) {
    Window plain(format), kept(format);
    TextureStretches stretches(kept.renderer, kept.surface);
    for (auto [window, with] :
         {std::pair{&plain, (TextureStretches*)nullptr}, std::pair{&kept, &stretches}}) {
      RenderTarget target(window->renderer, kHeight, Viewport{0, 0, kWidth, kHeight}, with);
      target.ClipTo({5, 3, 140, 110});
      for (const Fill& f : fills) target.Fill(f.rect, f.color);
    }
    EXPECT_TRUE(plain.Pixels() == kept.Pixels()) << SDL_GetPixelFormatName(format);
    EXPECT_TRUE(stretches.Fill({0, 0, 10, 10}, {0, 0, kWidth, kHeight}, 0, 0, 0, 140));
  }
}

// A texture destroyed and another made at its address never blends the old pixels.
TEST_F(TextureBlendsTest, AForgottenTexturesPixelsAreNeverBlendedAgain) {
  Window window(kXrgb);
  TextureStretches stretches(window.renderer, window.surface);
  SDL_Surface* raster = TextLikeRaster();
  SDL_Texture* text = TextureOf(window.renderer, *raster);
  stretches.KeepPixels(text, *raster);
  const SDL_FRect own{10, 10, 34, 30};
  const SDL_Rect whole{0, 0, kWidth, kHeight};
  ASSERT_TRUE(stretches.Blend(text, own, whole, 255, 255, 255, 100));
  stretches.Forget(text);
  EXPECT_FALSE(stretches.Blend(text, own, whole, 255, 255, 255, 100));
  SDL_DestroyTexture(text);
  SDL_FreeSurface(raster);
}

}  // namespace
}  // namespace platform
