#pragma once

#include <cstdint>
#include <map>
#include <tuple>

#include "platform/sdl/TextureBlends.h"
#include "platform/sdl/TextureTurns.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {

// SDL's software renderer draws a texture at a size other than its own by
// stretching it into a scratch image first, on every draw. A texture drawn at
// one size again and again (every ball of a field, a still panel) is
// stretched once here instead, exactly as SDL would stretch it, and then
// drawn at its own size: the same pixels for a fraction of the work.
//
// Only for SDL's software renderer and textures of 4 bytes a pixel; elsewhere
// a texture is drawn as it is (a GPU scales for free, and its picture would
// differ).
class TextureStretches {
 public:
  // `drawnOnto`: the surface a renderer without a window draws onto (TextureBlends).
  explicit TextureStretches(SDL_Renderer* renderer, SDL_Surface* drawnOnto = nullptr);
  ~TextureStretches();
  TextureStretches(const TextureStretches&) = delete;
  TextureStretches& operator=(const TextureStretches&) = delete;

  // `texture` stretched to `width` x `height` pixels, made at the second draw
  // of that size (one seen once, a size step of an animation, costs nothing
  // extra), a big texture's only size at its first; nullptr while there is
  // none. SDL stretches a texture to be turned or mirrored into its own
  // ARGB8888 layout, the others in their own layout.
  SDL_Texture* Find(SDL_Texture* texture, int width, int height, bool turned);
  // The kept turned copy of `texture` for a turned or mirrored draw over
  // `dst`, and where it lands (TextureTurns::Find); nullptr while there is none.
  SDL_Texture* FindTurn(SDL_Texture* texture, const SDL_FRect& dst, double angle, int flip,
                        SDL_Rect& at);
  // Keeps the pixels `texture` was made from, so a tinted draw of it can be
  // blended here (TextureBlends).
  void KeepPixels(SDL_Texture* texture, const SDL_Surface& surface);
  // A tinted or faded draw at the texture's own size, blended as SDL would
  // (TextureBlends::Blend); false when it is left to SDL.
  bool Blend(SDL_Texture* texture, const SDL_FRect& dst, const SDL_Rect& clip, uint8_t r, uint8_t g,
             uint8_t b, uint8_t a);
  // A see-through fill as SDL's would be (TextureBlends::Fill); false when it is left to SDL.
  bool Fill(const SDL_FRect& rect, const SDL_Rect& clip, uint8_t r, uint8_t g, uint8_t b,
            uint8_t a);
  // The stretch kept for `texture` at that size, if any, without counting a
  // draw or making one.
  SDL_Texture* Kept(SDL_Texture* texture, int width, int height, bool turned) const;
  // Whether an untinted draw of `texture` over `dst` lays down every pixel of
  // `region` anew (TextureBlends::CopiesOver).
  bool CopiesOver(SDL_Texture* texture, const SDL_FRect& dst, const SDL_Rect& clip,
                  const SDL_FRect& region) const;
  // Called before `texture` is destroyed: its stretches, turns and pixels go with it, so a new
  // texture at the same address never shows the old one's pixels.
  void Forget(SDL_Texture* texture);
  // Frees every stretch and turn (the textures they came from are about to go, or are lost).
  void Clear();
  // Ends a drawn frame: stretches and turns not drawn for a while are freed.
  void EndFrame();
  bool active() const { return active_; }
  int stretchCount() const { return static_cast<int>(made_); }
  int turnCount() const { return turns_.turnCount(); }

 private:
  using Key = std::tuple<SDL_Texture*, int, int, bool>;
  struct Entry {
    SDL_Texture* stretched = nullptr;
    int64_t lastFrame = 0;
    int draws = 0;
  };

  bool FirstBigSize(std::map<Key, Entry>::const_iterator it, bool turned) const;
  SDL_Texture* Stretch(SDL_Texture* texture, int width, int height, bool turned);
  void KeepIfOpaque(SDL_Texture* stretched, int width, int height);
  void Free(Entry& entry);

  SDL_Renderer* renderer_;
  bool active_ = false;
  TextureTurns turns_;
  TextureBlends blends_;
  std::map<Key, Entry> entries_;
  int64_t frame_ = 1;
  int64_t pixels_ = 0;
  int64_t made_ = 0;
};

}  // namespace platform
