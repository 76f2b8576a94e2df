/*
 * Draws the world part of a frame into a RenderTarget. Draw fills the background, builds a View
 * from the camera, has CollectSortedItems gather and sort the drawable components, and hands each
 * to the function for its kind. Those functions turn world positions and sizes into window pixels
 * through the View and take textures from the sprite and text caches. The items are bare pointers,
 * so no component may be destroyed between collecting and drawing.
 */
#include "platform/sdl/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/SortingLayers.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/sdl/RenderTarget.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"

namespace platform {

namespace {
// How the camera maps the world to window pixels.
struct View {
  Camera::ScreenMap map;
  float pixelsPerUnit;

  Vec2 ToScreen(Vec3 world) const { return map.ToScreen(world).xy(); }
};

// A missing sprite still shows where it is, in a colour of its own.
Color PlaceholderColor(const std::string& name) {
  // The hash gives a name the same colour throughout a run. Red and blue span 0.4 to 1 and green
  // 0.2 to 0.7, so no placeholder comes out near black: a low byte of 0 gives red 0.4, one of 255
  // gives 1.
  size_t h = std::hash<std::string>{}(name);
  return {0.4f + 0.6f * static_cast<float>(h & 0xff) / 255.0f,
          0.2f + 0.5f * static_cast<float>((h >> 8) & 0xff) / 255.0f,
          0.4f + 0.6f * static_cast<float>((h >> 16) & 0xff) / 255.0f, 0.85f};
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void DrawSprite(RenderTarget& target, SpriteCache& sprites, const View& view,
                const SpriteRenderer& s) {
  const Transform& t = s.transform();
  Vec3 scale = t.lossyScale();
  // A negative scale must not give a negative width; its sign comes back as a flip in the draw
  // call. Size 2, scale -1.5 and 50 pixels a unit make 150 pixels.
  float w = std::abs(s.size.x * scale.x) * view.pixelsPerUnit;
  float h = std::abs(s.size.y * scale.y) * view.pixelsPerUnit;
  Vec2 centre = view.ToScreen(t.position());
  Rect dst{centre.x - w / 2, centre.y - h / 2, w, h};
  float reach = std::max(w, h);  // room for any rotation
  // A corner is at most about 0.71 of the longer side from the centre, so this square holds the
  // sprite at any angle: for 100 x 40 a corner is 54 pixels away and the square reaches 100. The
  // test precedes the cache lookup, so a sprite outside the target is not loaded for it.
  if (w <= 0 || h <= 0 ||
      !target.Overlaps({centre.x - reach, centre.y - reach, 2 * reach, 2 * reach})) {
    return;
  }
  const SpriteTexture* tex = sprites.Get(s.sprite, w, h);
  if (!tex) {
    target.Fill(dst, Multiply(PlaceholderColor(s.sprite), s.color));
    return;
  }
  // Comparing with != lets two mirrorings cancel: flipX set and a negative x scale draw the sprite
  // unflipped.
  target.Draw(tex->texture, dst, s.color, t.rotation().ZAngle(), s.flipX != (scale.x < 0),
              s.flipY != (scale.y < 0));
}

// Each segment is a quad of the line's width; joints overlap a little.
void DrawLine(RenderTarget& target, const View& view, const LineRenderer& line) {
  std::vector<Vec3> world = line.WorldPoints();
  // Half the width goes to each side of the centre line: width 0.2, scale 2 and 50 pixels a unit
  // give 10 pixels a side.
  float halfWidth = line.width * std::abs(line.transform().lossyScale().x) * view.pixelsPerUnit / 2;
  std::vector<Vec2> corners;
  for (size_t i = 1; i < world.size(); ++i) {
    Vec2 a = view.ToScreen(world[i - 1]);
    Vec2 b = view.ToScreen(world[i]);
    Vec2 along = (b - a).Normalized();
    // Two points at the same place have no direction, hence no side to widen towards.
    if (along.SqrLength() == 0) continue;
    Vec2 side = Vec2{-along.y, along.x} * halfWidth;
    // Two triangles sharing the diagonal from a + side to b - side.
    corners.insert(corners.end(), {a + side, b + side, b - side, a + side, b - side, a - side});
  }
  target.FillTriangles(corners, line.color);
}

void DrawTextMesh(RenderTarget& target, TextCache& texts, const View& view, const TextMesh& mesh) {
  const Transform& t = mesh.transform();
  Vec3 scale = t.lossyScale();
  // Rasterised at the unscaled size so a popping label costs no new rasters.
  int pixelSize = static_cast<int>(std::lround(mesh.characterSize() * view.pixelsPerUnit));
  const TextTexture* tex =
      texts.Get(mesh, mesh.version(), mesh.text(), {pixelSize, mesh.bold(), 0, 1});
  if (!tex) return;
  // The scale only stretches the finished raster: one 80 pixels wide at scale 1.5 is drawn 120
  // wide.
  float w = tex->width * std::abs(scale.x);
  float h = tex->height * std::abs(scale.y);
  Vec2 at = view.ToScreen(t.position());
  // The fraction is the share of the size lying left of or above the position: 0.5 of a width of
  // 120 puts the left edge 60 pixels to the left.
  Rect dst{at.x - AnchorFractionX(mesh.anchor) * w, at.y - AnchorFractionY(mesh.anchor) * h, w, h};
  // Tested only now because the rectangle's size comes from the raster.
  if (target.Overlaps(dst)) target.Draw(tex->texture, dst, mesh.color());
}
}  // namespace

template <class Renderer>
void WorldRenderer::AddItem(const Renderer& renderer) {
  // The layer name is resolved once here, not in each comparison of the sort. The list's size
  // before the push serves as a unique sequence number.
  items_.push_back({SortingLayers::IndexOf(renderer.sortingLayerName), renderer.sortingOrder,
                    items_.size(), &renderer});
}

void WorldRenderer::CollectSortedItems() {
  items_.clear();
  Engine::Get().CollectActiveObjects(objects_);
  for (const GameObject* o : objects_) {
    for (const auto& c : o->components()) {
      if (!c->IsAlive()) continue;
      // The casts below are unchecked, so drawnAs must name the component's real type.
      switch (c->drawnAs()) {
        case DrawnAs::Sprite:
          if (auto* s = static_cast<const SpriteRenderer*>(c.get());
              s->enabled && !s->sprite.empty())
            AddItem(*s);
          break;
        case DrawnAs::Line:
          if (auto* l = static_cast<const LineRenderer*>(c.get());
              l->enabled && l->positionCount() > 1)
            AddItem(*l);
          break;
        case DrawnAs::TextMesh:
          if (auto* t = static_cast<const TextMesh*>(c.get()); t->enabled && !t->text().empty())
            AddItem(*t);
          break;
        default:
          break;
      }
    }
  }
  // A plain sort on a total order: as stable as a stable sort, without its buffer.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    // Layer outweighs order: layer 0 with order 5 is drawn before, and so beneath, layer 1 with
    // order 0. The unique sequence settles what is left, so no two items tie.
    if (a.layer != b.layer) return a.layer < b.layer;
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  });
}

void WorldRenderer::Draw(RenderTarget& target, const Camera& camera) {
  const Viewport& v = target.viewport();
  // Alpha is set to 1 whatever the camera's colour says, so the background is opaque.
  target.Fill({v.x, v.y, v.width, v.height},
              {camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, 1});
  // The orthographic size is half the visible height in units: a viewport 1000 pixels high at size
  // 5 gives 100 pixels a unit. A size of zero or less falls back to 1 and avoids the division.
  View view{camera.screenMap(),
            camera.orthographicSize > 0 ? v.height / (2 * camera.orthographicSize) : 1};
  CollectSortedItems();
  for (const Item& item : items_) {
    switch (item.component->drawnAs()) {
      case DrawnAs::Sprite:
        DrawSprite(target, sprites_, view, *static_cast<const SpriteRenderer*>(item.component));
        break;
      case DrawnAs::Line:
        DrawLine(target, view, *static_cast<const LineRenderer*>(item.component));
        break;
      case DrawnAs::TextMesh:
        DrawTextMesh(target, texts_, view, *static_cast<const TextMesh*>(item.component));
        break;
      default:
        break;
    }
  }
}

}  // namespace platform
