#pragma once

namespace platform {

class Camera;
class RenderTarget;
class SpriteCache;
class TextCache;

// Draws what the camera sees: its background colour, then the sprites, line
// renderers and text meshes of active objects, sorted by sorting layer, then
// order, ties in creation order.
class WorldRenderer {
 public:
  WorldRenderer(SpriteCache& sprites, TextCache& texts) : sprites_(sprites), texts_(texts) {}
  void Draw(RenderTarget& target, const Camera& camera);

 private:
  SpriteCache& sprites_;
  TextCache& texts_;
};

}  // namespace platform
