#pragma once

namespace platform {

class Canvas;
class RenderTarget;
class SpriteCache;
class TextCache;

// Draws the canvases over the world: per canvas, its active objects in
// hierarchy order, each object's Image first, then its Text.
class CanvasRenderer {
 public:
  CanvasRenderer(SpriteCache& sprites, TextCache& texts) : sprites_(sprites), texts_(texts) {}
  void Draw(RenderTarget& target);

 private:
  void DrawCanvas(RenderTarget& target, const Canvas& canvas);

  SpriteCache& sprites_;
  TextCache& texts_;
};

}  // namespace platform
