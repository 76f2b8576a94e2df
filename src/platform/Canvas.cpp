/*
 * Lays out canvases in the viewport and gives the order in which they and their objects are drawn.
 * Size and both conversions take their origin and scale from Area and ScaleFactor, so a point goes
 * to pixels and back unchanged. InDrawOrder picks the root canvases, then ObjectsInDrawOrder walks
 * one root's tree.
 */
#include "platform/Canvas.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ScreenInsets.h"

namespace platform {

namespace {
// Parents go in before their children; an inactive object leaves out its whole subtree.
void CollectActive(GameObject& object, std::vector<GameObject*>& into) {
  if (!object.activeSelf()) return;
  into.push_back(&object);
  for (GameObject* child : object.transform().children()) CollectActive(*child, into);
}

// Starts at the parent, so the object's own canvas does not count. A disabled canvas above does
// count: those inside it do not become roots.
bool HasCanvasAbove(const GameObject& object) {
  for (Transform* p = object.transform().parent(); p; p = p->parent()) {
    if (p->gameObject().GetComponent<Canvas>()) return true;
  }
  return false;
}
}  // namespace

Viewport Canvas::Area(const Viewport& viewport) const {
  if (fullScreen) return viewport;
  return ContentArea(viewport, Engine::Get().screenInsets());
}

float Canvas::ScaleFactor(const Viewport& viewport) const {
  if (referenceResolution.x <= 0) return 1.0f;
  const Viewport area = Area(viewport);
  // A 900 x 1200 area at 720 x 1280 gives 1.25 across and 0.9375 up; the smaller is taken, and
  // Size is then 960 x 1280.
  const float across = area.width / referenceResolution.x;
  // A screen wider than the reference keeps its whole height instead.
  return referenceResolution.y > 0 ? std::min(across, area.height / referenceResolution.y) : across;
}

Vec2 Canvas::Size(const Viewport& viewport) const {
  float scale = ScaleFactor(viewport);
  if (scale <= 0) return referenceResolution;
  const Viewport area = Area(viewport);
  return {area.width / scale, area.height / scale};
}

Rect Canvas::ToScreen(Rect r, const Viewport& viewport) const {
  float s = ScaleFactor(viewport);
  const Viewport area = Area(viewport);
  return {area.x + r.x * s, area.y + r.y * s, r.width * s, r.height * s};
}

Vec2 Canvas::ToCanvas(Vec2 screen, const Viewport& viewport) const {
  float s = ScaleFactor(viewport);
  if (s <= 0) return {};
  const Viewport area = Area(viewport);
  return {(screen.x - area.x) / s, (screen.y - area.y) / s};
}

std::vector<Canvas*> Canvas::InDrawOrder() {
  std::vector<Canvas*> roots;
  // Asked every frame of every object: no type test per component.
  for (GameObject* o : Engine::Get().ActiveObjects()) {
    for (const auto& c : o->components()) {
      if (!c->IsAlive() || c->drawnAs() != DrawnAs::Canvas) continue;
      // The cast is unchecked: it relies on drawnAs answering Canvas for canvases alone.
      auto* canvas = static_cast<Canvas*>(c.get());
      if (canvas->enabled && !HasCanvasAbove(*o)) roots.push_back(canvas);
    }
  }
  // Found in creation order; a stable sort keeps it among equal orders.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  return roots;
}

Canvas* Canvas::RootOf(const GameObject& object) {
  Canvas* found = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    // Goes on to the top, so the outermost canvas wins, enabled or not.
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
  }
  return found;
}

std::vector<GameObject*> Canvas::ObjectsInDrawOrder() const {
  std::vector<GameObject*> objects;
  // CollectActive looks at activeSelf only, so inactive ancestors are ruled out here.
  if (gameObject().activeInHierarchy()) CollectActive(gameObject(), objects);
  return objects;
}

}  // namespace platform
