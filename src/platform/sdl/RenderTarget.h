#pragma once

#include <cstdint>
#include <vector>

#include "platform/Backend.h"
#include "platform/Math.h"
#include "platform/Rect.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// The window's drawing surface in the engine's terms: rects in window
// pixels with the origin bottom-left, turned into SDL's top-left pixels here
// and nowhere else.
//
// A target made with a signature draws nothing: it folds every call into the
// signature instead, so a frame can be compared with the last one shown.
class RenderTarget {
 public:
  RenderTarget(SDL_Renderer* renderer, int outputHeight, Viewport viewport)
      : renderer_(renderer), outputHeight_(outputHeight), viewport_(viewport) {}
  RenderTarget(uint64_t& signature, int outputHeight, Viewport viewport)
      : renderer_(nullptr),
        outputHeight_(outputHeight),
        viewport_(viewport),
        signature_(&signature) {}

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
  void FillTriangles(const std::vector<Vec2>& corners, Color color);

 private:
  float FlipY(float y) const { return static_cast<float>(outputHeight_) - y; }
  template <class... Values>
  void Fold(const Values&... values);

  SDL_Renderer* renderer_;
  int outputHeight_;
  Viewport viewport_;
  uint64_t* signature_ = nullptr;
};

}  // namespace platform
