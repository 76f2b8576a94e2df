#include "platform/RectTransform.h"

#include <algorithm>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace platform {

namespace {
// An element's unscaled rect and how its own frame maps to canvas pixels:
// canvasPoint = origin + scale * localPoint.
struct Frame {
  Rect rect;
  Vec2 origin{};
  Vec2 scale{1, 1};
};

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// An element outside any canvas lays out as if on a default one.
const Canvas& CanvasOrDefault(const Canvas* canvas) {
  static const Canvas fallback;
  return canvas ? *canvas : fallback;
}

Frame CanvasFrame(const GameObject& object, const Viewport& viewport) {
  Vec2 size = CanvasOrDefault(Canvas::RootOf(object)).Size(viewport);
  return {{0, 0, size.x, size.y}};
}

Frame ResolveFrame(const RectTransform& rt, const Viewport& viewport);

// The frame the element lays out in: the nearest parent RectTransform's, or
// the canvas's. Plain objects in between are looked through.
Frame ParentFrame(const GameObject& object, const Viewport& viewport) {
  for (Transform* p = object.transform().parent(); p; p = p->parent()) {
    const GameObject& parent = p->gameObject();
    if (parent.GetComponent<Canvas>()) return CanvasFrame(parent, viewport);
    if (auto* parentRect = parent.GetComponent<RectTransform>()) {
      return ResolveFrame(*parentRect, viewport);
    }
  }
  return CanvasFrame(object, viewport);
}

Frame ResolveFrame(const RectTransform& rt, const Viewport& viewport) {
  if (rt.gameObject().GetComponent<Canvas>()) return CanvasFrame(rt.gameObject(), viewport);
  Frame parent = ParentFrame(rt.gameObject(), viewport);
  Vec2 anchorLow = parent.rect.min() + Mul(rt.anchorMin, parent.rect.size());
  Vec2 anchorHigh = parent.rect.min() + Mul(rt.anchorMax, parent.rect.size());
  Vec2 size = anchorHigh - anchorLow + rt.sizeDelta;
  Vec2 pivotPoint = anchorLow + Mul(anchorHigh - anchorLow, rt.pivot) + rt.anchoredPosition;
  Vec2 low = pivotPoint - Mul(rt.pivot, size);

  Vec3 s3 = rt.transform().localScale();
  Vec2 ownScale{s3.x, s3.y};
  Frame frame;
  frame.rect = {low.x, low.y, size.x, size.y};
  // Scaling about the pivot, then the parent's own mapping.
  frame.origin = parent.origin + Mul(parent.scale, Mul(pivotPoint, Vec2{1, 1} - ownScale));
  frame.scale = Mul(parent.scale, ownScale);
  return frame;
}
}  // namespace

void RectTransform::Stretch(float inset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {};
  sizeDelta = {-2 * inset, -2 * inset};
}

Rect RectTransform::CanvasRect(const Viewport& viewport) const {
  Frame f = ResolveFrame(*this, viewport);
  Vec2 a = f.origin + Mul(f.scale, f.rect.min());
  Vec2 b = f.origin + Mul(f.scale, f.rect.max());
  Vec2 low{std::min(a.x, b.x), std::min(a.y, b.y)};
  Vec2 high{std::max(a.x, b.x), std::max(a.y, b.y)};
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Rect RectTransform::ScreenRect(const Viewport& viewport) const {
  return CanvasOrDefault(canvas()).ToScreen(CanvasRect(viewport), viewport);
}

Rect RectTransform::ScreenRect() const { return ScreenRect(Engine::Get().backend().viewport()); }

Canvas* RectTransform::canvas() const { return Canvas::RootOf(gameObject()); }

}  // namespace platform
