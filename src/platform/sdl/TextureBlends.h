#pragma once

#include <SDL_stdinc.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_FRect;
struct SDL_Rect;

namespace platform {

// SDL's software renderer blends a tinted or faded texture through its
// slowest blitter, one that handles every case a pixel at a time. A texture
// whose pixels are kept here (a label's text) is blended here instead, with
// that blitter's own arithmetic, on the rows' inked spans: the same pixels for
// a fraction of the work (a big fall fades hundreds of score labels at once).
//
// For SDL's software renderer drawing onto its window's pixels (TextureStretches
// owns one, and keeps the pixels of its stretches here too), textures in
// ARGB8888 or ABGR8888, drawn at their own size and not turned; anything else
// is left to SDL.
class TextureBlends {
 public:
  // `drawnOnto`: the surface the renderer draws onto when it has no window
  // (SDL_CreateSoftwareRenderer); a window's renderer finds its own.
  TextureBlends(SDL_Renderer* renderer, SDL_Surface* drawnOnto)
      : renderer_(renderer), drawnOnto_(drawnOnto) {}

  // Keeps the pixels `texture` was made from (a copy of `surface`'s).
  void Keep(SDL_Texture* texture, const SDL_Surface& surface);
  // The same from pixels in SDL's ARGB8888 layout, `width` to a row; with
  // `onlyOpaque`, only when every pixel is opaque (a big picture is kept only
  // for its plain draws, see Blend).
  void Keep(SDL_Texture* texture, int width, int height, std::vector<uint32_t> argb,
            bool onlyOpaque = false);
  // Called before `texture` is destroyed.
  void Forget(SDL_Texture* texture) { kept_.erase(texture); }
  void Clear() { kept_.clear(); }

  // Blends `texture` over `dst` (window pixels, top-left), inside `clip`,
  // tinted and faded by the 0-255 factors as SDL would; false when it is
  // left to SDL (no pixels kept, not at its own size, or no tint: SDL's plain
  // blend is quick and works its own way, except for a wholly opaque picture,
  // which it copies pixel for pixel, and so does this, a row at once).
  bool Blend(SDL_Texture* texture, const SDL_FRect& dst, const SDL_Rect& clip, uint8_t r, uint8_t g,
             uint8_t b, uint8_t a);
  // Fills `rect` inside `clip` with a see-through colour (alpha 1 to 254) as
  // SDL's blended fill would (a panel's dimming of the whole screen); false
  // when it is left to SDL.
  bool Fill(const SDL_FRect& rect, const SDL_Rect& clip, uint8_t r, uint8_t g, uint8_t b,
            uint8_t a);
  // Whether an untinted draw of `texture` over `dst` inside `clip` is one
  // Blend copies, laying down every pixel of `region` (a fill's rect): what
  // was drawn there just before never shows.
  bool CopiesOver(SDL_Texture* texture, const SDL_FRect& dst, const SDL_Rect& clip,
                  const SDL_FRect& region) const;

 private:
  struct Pixels {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
    Uint32 format = 0;
    bool opaque = false;
    // Per row, the first and one past the last pixel with any alpha.
    std::vector<int> inkedFrom, inkedTo;
  };

  // Whether the texture's layout is one kept here.
  static bool Keeps(SDL_Texture* texture);
  SDL_Surface* Window() const;

  SDL_Renderer* renderer_;
  SDL_Surface* drawnOnto_;
  std::unordered_map<SDL_Texture*, Pixels> kept_;
};

}  // namespace platform
