#include "platform/sdl/TextureBlends.h"

#include <SDL.h>

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {
constexpr Uint32 kNoAlpha = 0x00ffffff;
// SDL's plain blend of an opaque pixel onto a window in its own order (on
// x86-64, its MMX blitter) or in the other (ABGR8888, everywhere) lays down
// the pixel whole in the window's order, alpha byte too.
#if defined(__x86_64__)
constexpr bool kCopiesOpaqueInItsOwnOrder = true;
#else
constexpr bool kCopiesOpaqueInItsOwnOrder = false;
#endif

bool CopiesOpaque(Uint32 format) {
  return format == SDL_PIXELFORMAT_ABGR8888 ||
         (format == SDL_PIXELFORMAT_ARGB8888 && kCopiesOpaqueInItsOwnOrder);
}

// SDL's tinted blend of one pixel (its generated ARGB8888 blitters with
// modulation and blending): tint, fade, premultiply, blend, each rounded down
// as SDL rounds it. A factor of 255 changes nothing, so no case is skipped.
struct Tint {
  Uint32 r, g, b, a;
};

// x / 255 for x up to 255 * 255, exactly, without a division.
inline Uint32 Div255(Uint32 x) { return (x + 1 + (x >> 8)) >> 8; }

inline Uint32 BlendedPixel(Uint32 source, Uint32 target, const Tint& t, bool targetAlpha) {
  Uint32 srcA = source >> 24, srcR = (source >> 16) & 0xff, srcG = (source >> 8) & 0xff,
         srcB = source & 0xff;
  srcR = Div255(srcR * t.r);
  srcG = Div255(srcG * t.g);
  srcB = Div255(srcB * t.b);
  srcA = Div255(srcA * t.a);
  // SDL premultiplies only below 255, where it would change nothing anyway.
  srcR = Div255(srcR * srcA);
  srcG = Div255(srcG * srcA);
  srcB = Div255(srcB * srcA);
  const Uint32 keep = 255 - srcA;
  const Uint32 dstR = srcR + Div255(keep * ((target >> 16) & 0xff));
  const Uint32 dstG = srcG + Div255(keep * ((target >> 8) & 0xff));
  const Uint32 dstB = srcB + Div255(keep * (target & 0xff));
  const Uint32 dstA = targetAlpha ? srcA + Div255(keep * (target >> 24)) : 0;
  return dstA << 24 | dstR << 16 | dstG << 8 | dstB;
}
#if defined(__SSE2__)
// Div255 in each 16-bit lane.
inline __m128i Div255(__m128i x) {
  const __m128i one = _mm_set1_epi16(1);
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}

// BlendedPixel for two pixels, a channel to a 16-bit lane (blue, green, red, alpha).
inline __m128i BlendedPair(__m128i source, __m128i target, __m128i tint, __m128i colourLanes,
                           __m128i alphaLanes) {
  source = Div255(_mm_mullo_epi16(source, tint));
  __m128i alpha = _mm_shufflelo_epi16(source, _MM_SHUFFLE(3, 3, 3, 3));
  alpha = _mm_shufflehi_epi16(alpha, _MM_SHUFFLE(3, 3, 3, 3));
  // Colours times alpha; alpha itself times 255, which keeps it.
  const __m128i premultiply = _mm_or_si128(_mm_and_si128(alpha, colourLanes),
                                           _mm_and_si128(_mm_set1_epi16(255), alphaLanes));
  source = Div255(_mm_mullo_epi16(source, premultiply));
  const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
  return _mm_add_epi16(source, Div255(_mm_mullo_epi16(keep, target)));
}
#endif

// One row of SDL's blended fill: each channel keeps (255 - alpha) / 255 of
// itself, rounded down, and gains the colour premultiplied by its alpha.
void FillSpan(Uint32* onto, int count, const Tint& premultiplied, bool targetAlpha) {
  const Uint32 keep = 255 - premultiplied.a;
  const Uint32 addedAlpha = targetAlpha ? premultiplied.a : 0;
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const auto r = static_cast<short>(premultiplied.r), g = static_cast<short>(premultiplied.g),
             b = static_cast<short>(premultiplied.b), a = static_cast<short>(addedAlpha);
  const __m128i added = _mm_setr_epi16(b, g, r, a, b, g, r, a);
  const __m128i kept = _mm_set1_epi16(static_cast<short>(keep));
  const __m128i mask = _mm_set1_epi32(targetAlpha ? -1 : static_cast<int>(kNoAlpha));
  for (; x + 4 <= count; x += 4) {
    const __m128i target = _mm_loadu_si128(reinterpret_cast<const __m128i*>(onto + x));
    const __m128i low =
        _mm_add_epi16(Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(target, zero), kept)), added);
    const __m128i high =
        _mm_add_epi16(Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(target, zero), kept)), added);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(onto + x),
                     _mm_and_si128(_mm_packus_epi16(low, high), mask));
  }
#endif
  for (; x < count; ++x) {
    const Uint32 t = onto[x];
    const Uint32 dstR = Div255(keep * ((t >> 16) & 0xff)) + premultiplied.r;
    const Uint32 dstG = Div255(keep * ((t >> 8) & 0xff)) + premultiplied.g;
    const Uint32 dstB = Div255(keep * (t & 0xff)) + premultiplied.b;
    const Uint32 dstA = targetAlpha ? Div255(keep * (t >> 24)) + addedAlpha : 0;
    onto[x] = dstA << 24 | dstR << 16 | dstG << 8 | dstB;
  }
}

// One row's span of pixels blended onto the window's.
void BlendSpan(const Uint32* from, Uint32* onto, int count, const Tint& t, bool targetAlpha) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const auto r = static_cast<short>(t.r), g = static_cast<short>(t.g), b = static_cast<short>(t.b),
             a = static_cast<short>(t.a);
  const __m128i tint = _mm_setr_epi16(b, g, r, a, b, g, r, a);
  const __m128i colourLanes = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
  const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
  const __m128i kept = _mm_set1_epi32(targetAlpha ? -1 : static_cast<int>(kNoAlpha));
  for (; x + 4 <= count; x += 4) {
    const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
    const __m128i target = _mm_loadu_si128(reinterpret_cast<const __m128i*>(onto + x));
    const __m128i low = BlendedPair(_mm_unpacklo_epi8(source, zero),
                                    _mm_unpacklo_epi8(target, zero), tint, colourLanes, alphaLanes);
    const __m128i high =
        BlendedPair(_mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi8(target, zero), tint,
                    colourLanes, alphaLanes);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(onto + x),
                     _mm_and_si128(_mm_packus_epi16(low, high), kept));
  }
#endif
  for (; x < count; ++x) onto[x] = BlendedPixel(from[x], onto[x], t, targetAlpha);
}
}  // namespace

bool TextureBlends::Keeps(SDL_Texture* texture) {
  Uint32 format = 0;
  // Either layout blends by the same arithmetic; the pixels are kept in one.
  return texture && SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) == 0 &&
         (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_ABGR8888);
}

void TextureBlends::Keep(SDL_Texture* texture, const SDL_Surface& surface) {
  if (!Keeps(texture)) return;
  std::vector<uint32_t> argb(static_cast<size_t>(surface.w) * surface.h);
  if (SDL_ConvertPixels(surface.w, surface.h, surface.format->format, surface.pixels, surface.pitch,
                        SDL_PIXELFORMAT_ARGB8888, argb.data(), surface.w * 4) == 0) {
    Keep(texture, surface.w, surface.h, std::move(argb));
  }
}

void TextureBlends::Keep(SDL_Texture* texture, int width, int height, std::vector<uint32_t> argb,
                         bool onlyOpaque) {
  if (!Keeps(texture) || argb.size() != static_cast<size_t>(width) * height) return;
  Pixels kept;
  kept.width = width;
  kept.height = height;
  SDL_QueryTexture(texture, &kept.format, nullptr, nullptr, nullptr);
  kept.opaque = std::all_of(argb.begin(), argb.end(), [](uint32_t p) { return p >> 24 == 255; });
  if (onlyOpaque && !kept.opaque) return;
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = argb.data() + static_cast<ptrdiff_t>(y) * width;
    int from = 0, to = width;
    while (from < to && row[from] >> 24 == 0) ++from;
    while (to > from && row[to - 1] >> 24 == 0) --to;
    kept.inkedFrom.push_back(from);
    kept.inkedTo.push_back(to);
  }
  kept.argb = std::move(argb);
  kept_[texture] = std::move(kept);
}

// The pixels SDL's renderer draws onto: its window's, when it draws there.
SDL_Surface* TextureBlends::Window() const {
  float scaleX = 0, scaleY = 0;
  SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer_, &viewport);
  if (SDL_GetRenderTarget(renderer_) || scaleX != 1 || scaleY != 1 || viewport.x || viewport.y) {
    return nullptr;
  }
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : drawnOnto_;
  if (!surface || SDL_MUSTLOCK(surface)) return nullptr;
  const Uint32 format = surface->format->format;
  return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888 ? surface : nullptr;
}

bool TextureBlends::Blend(SDL_Texture* texture, const SDL_FRect& dst, const SDL_Rect& clip,
                          uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  const auto it = kept_.find(texture);
  if (it == kept_.end()) return false;
  const Pixels& source = it->second;
  const bool untinted = (r & g & b & a) == 255;
  if (untinted && !(source.opaque && CopiesOpaque(source.format))) {
    return false;
  }
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  if (static_cast<int>(dst.w) != source.width || static_cast<int>(dst.h) != source.height ||
      SDL_GetTextureBlendMode(texture, &blend) != 0 || blend != SDL_BLENDMODE_BLEND) {
    return false;
  }
  SDL_Surface* window = Window();
  if (!window) return false;
  // What SDL has queued lands first.
  SDL_RenderFlush(renderer_);

  // SDL's blit: the rect at whole pixels, cut to the clip and the window.
  const int left = static_cast<int>(dst.x), top = static_cast<int>(dst.y);
  SDL_Rect reach{0, 0, window->w, window->h};
  SDL_IntersectRect(&reach, &clip, &reach);
  const int fromX = std::max(left, reach.x), toX = std::min(left + source.width, reach.x + reach.w);
  const int fromY = std::max(top, reach.y), toY = std::min(top + source.height, reach.y + reach.h);
  if (fromX >= toX) return true;
  const bool targetAlpha = window->format->format == SDL_PIXELFORMAT_ARGB8888;
  const Tint tint{r, g, b, a};
  for (int y = fromY; y < toY; ++y) {
    const int row = y - top;
    const Uint32* from = source.argb.data() + static_cast<ptrdiff_t>(row) * source.width;
    auto* onto = reinterpret_cast<Uint32*>(static_cast<Uint8*>(window->pixels) +
                                           static_cast<ptrdiff_t>(y) * window->pitch);
    if (untinted) {
      std::copy(from + (fromX - left), from + (toX - left), onto + fromX);
      continue;
    }
    // Outside the ink SDL's blend changes nothing but the unused top byte of a window without
    // alpha.
    const int inkFrom = std::max(fromX, left + source.inkedFrom[row]);
    const int inkTo = std::min(toX, left + source.inkedTo[row]);
    if (!targetAlpha) {
      for (int x = fromX; x < std::min(inkFrom, toX); ++x) onto[x] &= kNoAlpha;
      for (int x = std::max(inkTo, fromX); x < toX; ++x) onto[x] &= kNoAlpha;
    }
    if (inkFrom < inkTo) {
      BlendSpan(from + (inkFrom - left), onto + inkFrom, inkTo - inkFrom, tint, targetAlpha);
    }
  }
  return true;
}

bool TextureBlends::CopiesOver(SDL_Texture* texture, const SDL_FRect& dst, const SDL_Rect& clip,
                               const SDL_FRect& region) const {
  const auto it = kept_.find(texture);
  if (it == kept_.end()) return false;
  const Pixels& source = it->second;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_Surface* window = nullptr;
  if (!source.opaque || !CopiesOpaque(source.format) || static_cast<int>(dst.w) != source.width ||
      static_cast<int>(dst.h) != source.height || SDL_GetTextureBlendMode(texture, &blend) != 0 ||
      blend != SDL_BLENDMODE_BLEND || !(window = Window())) {
    return false;
  }
  // The pixels each lays down, as Blend and SDL's fill cut them.
  SDL_Rect reach{0, 0, window->w, window->h};
  if (!SDL_IntersectRect(&reach, &clip, &reach)) return true;
  const SDL_Rect copy{static_cast<int>(dst.x), static_cast<int>(dst.y), source.width,
                      source.height};
  const SDL_Rect fill{static_cast<int>(region.x), static_cast<int>(region.y),
                      std::max(static_cast<int>(region.w), 1),
                      std::max(static_cast<int>(region.h), 1)};
  SDL_Rect copied{}, filled{}, both{};
  if (!SDL_IntersectRect(&fill, &reach, &filled)) return true;
  return SDL_IntersectRect(&copy, &reach, &copied) && SDL_IntersectRect(&filled, &copied, &both) &&
         SDL_RectEquals(&both, &filled);
}

bool TextureBlends::Fill(const SDL_FRect& rect, const SDL_Rect& clip, uint8_t r, uint8_t g,
                         uint8_t b, uint8_t a) {
  if (a == 0 || a == 255) return false;
  SDL_Surface* window = Window();
  if (!window) return false;
  SDL_RenderFlush(renderer_);
  // SDL's fill: the rect at whole pixels, at least one wide, cut to the clip and the window.
  const SDL_Rect whole{static_cast<int>(rect.x), static_cast<int>(rect.y),
                       std::max(static_cast<int>(rect.w), 1),
                       std::max(static_cast<int>(rect.h), 1)};
  SDL_Rect reach{0, 0, window->w, window->h};
  SDL_Rect filled{};
  if (!SDL_IntersectRect(&reach, &clip, &reach) || !SDL_IntersectRect(&whole, &reach, &filled)) {
    return true;
  }
  const Tint premultiplied{Div255(Uint32{r} * a), Div255(Uint32{g} * a), Div255(Uint32{b} * a), a};
  const bool targetAlpha = window->format->format == SDL_PIXELFORMAT_ARGB8888;
  for (int y = filled.y; y < filled.y + filled.h; ++y) {
    auto* onto = reinterpret_cast<Uint32*>(static_cast<Uint8*>(window->pixels) +
                                           static_cast<ptrdiff_t>(y) * window->pitch);
    FillSpan(onto + filled.x, filled.w, premultiplied, targetAlpha);
  }
  return true;
}

}  // namespace platform
