#pragma once

#include <cstddef>
#include <vector>

namespace platform {

class Camera;
class Component;
class GameObject;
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
  struct Item {
    int layer;
    int order;
    // Ties keep the order found in (creation order).
    std::size_t sequence;
    const Component* component;
  };
  void CollectSortedItems();
  template <class Renderer>
  void AddItem(const Renderer& renderer);

  SpriteCache& sprites_;
  TextCache& texts_;
  // Kept from frame to frame so drawing allocates nothing once the scene is steady.
  std::vector<GameObject*> objects_;
  std::vector<Item> items_;
};

}  // namespace platform
