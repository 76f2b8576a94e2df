#pragma once

#include <vector>

#include "platform/Backend.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Rect.h"

namespace platform {

class GameObject;

// The root of a screen-space user interface, drawn over the world after all
// sprites, and hit before the world sees a press.
//
// Layout is written in reference pixels of a 720 x 1280 portrait screen. The
// canvas scales them to the viewport by matching its width: one reference
// pixel is viewport.width / 720 window pixels, and on a taller screen (a
// phone of 20:9) its height follows the shape. On a screen wider than 9:16
// (a tablet) it matches the height instead and its width follows.
//
// Its children (with RectTransforms) are drawn in hierarchy order, parents
// before children, later siblings on top; canvases among each other by
// sortingOrder (higher on top), then creation order. A canvas inside another
// canvas is drawn as part of the outer one. A disabled canvas is neither
// drawn nor hit.
//
// A canvas lays out in the engine's content viewport, beside the strips of
// the screen kept free (ScreenInsets), unless it is `fullScreen`. The
// functions below take the backend's whole viewport and find the area themselves.
class Canvas : public Component {
 public:
  DrawnAs drawnAs() const override { return DrawnAs::Canvas; }
  Vec2 referenceResolution{720, 1280};
  int sortingOrder = 0;
  bool enabled = true;
  // Spans the whole viewport, strips included: what draws the strips (an ad) sits on one.
  bool fullScreen = false;

  // The part of the viewport this canvas lays out in.
  Viewport Area(const Viewport& viewport) const;
  // Window pixels per reference pixel.
  float ScaleFactor(const Viewport& viewport) const;
  // The whole canvas in reference pixels.
  Vec2 Size(const Viewport& viewport) const;
  // From reference pixels (origin bottom-left of the canvas) to window pixels.
  Rect ToScreen(Rect canvasRect, const Viewport& viewport) const;
  Vec2 ToCanvas(Vec2 screen, const Viewport& viewport) const;

  // The active, enabled root canvases, back to front.
  static std::vector<Canvas*> InDrawOrder();
  // The root canvas an object is drawn on, or nullptr when it has none.
  static Canvas* RootOf(const GameObject& object);
  // The active objects of this canvas's tree, back to front: the order they
  // are drawn in, and the reverse of the order they are hit in.
  std::vector<GameObject*> ObjectsInDrawOrder() const;
};

}  // namespace platform
