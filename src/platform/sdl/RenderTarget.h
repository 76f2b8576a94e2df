#pragma once

#include <span>

#include "platform/Backend.h"
#include "platform/Math.h"
#include "platform/Rect.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class DrawList;
class TextureStretches;

// The window's drawing surface in the engine's terms: rects in window
// pixels with the origin bottom-left, turned into SDL's top-left pixels here
// and nowhere else.
//
// A target made with a draw list draws nothing: it records every call there,
// to be compared with the frame shown and played onto the window if it differs.
class RenderTarget {
 public:
  // With `stretches`, a texture drawn at another size than its own again and
  // again is drawn from a stretch kept there, whenever that gives the same pixels.
  RenderTarget(SDL_Renderer* renderer, int outputHeight, Viewport viewport,
               TextureStretches* stretches = nullptr);
  RenderTarget(DrawList& list, int outputHeight, Viewport viewport)
      : renderer_(nullptr), outputHeight_(outputHeight), viewport_(viewport), list_(&list) {}

  SDL_Renderer* renderer() const { return renderer_; }
  const Viewport& viewport() const { return viewport_; }
  bool Overlaps(Rect r) const;
  // Nothing drawn after this lands outside `area` (window pixels, origin bottom-left).
  void ClipTo(const Viewport& area);

  void Fill(Rect r, Color color);
  // Draws the texture over `r`, tinted, turned `degrees` anticlockwise
  // about the rect's centre, mirrored as asked.
  void Draw(SDL_Texture* texture, Rect r, Color tint, float degrees = 0, bool flipX = false,
            bool flipY = false);
  // Triangles given as corner triples, in one colour.
  void FillTriangles(std::span<const Vec2> corners, Color color);
  // Whether drawing the texture so, next, lays down anew every pixel a fill
  // of `fill` would: the fill can be left out.
  bool Hides(Rect fill, SDL_Texture* texture, Rect r, Color tint, float degrees, bool flipX,
             bool flipY) const;

 private:
  float FlipY(float y) const { return static_cast<float>(outputHeight_) - y; }
  SDL_Texture* Stretched(SDL_Texture* texture, float x, float y, float width, float height,
                         bool turned) const;
  // Whether a draw over that rect (SDL's pixels) is drawn from a stretch, when one is kept.
  bool WouldStretch(SDL_Texture* texture, float x, float y, float width, float height,
                    bool turned) const;

  SDL_Renderer* renderer_;
  int outputHeight_;
  Viewport viewport_;
  DrawList* list_ = nullptr;
  TextureStretches* stretches_ = nullptr;
  // The window's pixels, and the part of them drawing reaches (SDL's whole pixels, top-left).
  struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
  };
  PixelRect output_, clip_;
};

}  // namespace platform
