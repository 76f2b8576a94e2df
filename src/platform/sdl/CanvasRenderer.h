#pragma once

namespace platform {

class Canvas;
class GameObject;
class RenderTarget;
class SpriteCache;
class TextCache;

// Draws the canvases over the world: per canvas, its active objects in
// hierarchy order, each object's Image first, then its Text.
class CanvasRenderer {
 public:
  CanvasRenderer(SpriteCache& sprites, TextCache& texts) : sprites_(sprites), texts_(texts) {}
  void Draw(RenderTarget& target);
  // Draws `root` and everything under it, active or not, as its canvas would.
  void Prepare(RenderTarget& target, const GameObject& root);

 private:
  void DrawCanvas(RenderTarget& target, const Canvas& canvas);
  void DrawTree(RenderTarget& target, const GameObject& root, float canvasScale);
  void DrawObject(RenderTarget& target, const GameObject& object, float canvasScale);

  SpriteCache& sprites_;
  TextCache& texts_;
};

}  // namespace platform
