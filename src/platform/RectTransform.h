#pragma once

#include "platform/Backend.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Rect.h"

namespace platform {

class Canvas;

// Where a UI element sits on its canvas, in reference pixels (see Canvas).
//
// The anchors are fractions of the parent's rect (the nearest parent with a
// RectTransform, else the whole canvas): equal anchors pin the element to a
// point of the parent, spread ones stretch it with the parent. sizeDelta is
// the size beyond the anchors' span; anchoredPosition moves the pivot away
// from the anchors' point. The object's local scale (x, y) scales the element
// and its children about the pivot, so a popup can grow in; its position and
// rotation are not used.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};

  // Pins the element to one point of its parent (both anchors there).
  void Anchor(Vec2 at) { anchorMin = anchorMax = at; }
  // Fills the parent, less `inset` reference pixels on every side.
  void Stretch(float inset = 0);

  // The rect on screen in window pixels (origin bottom-left), through the
  // parent rects up to the canvas, for the engine's viewport ...
  Rect ScreenRect() const;
  // ... or for a given one.
  Rect ScreenRect(const Viewport& viewport) const;
  // The same rect in the canvas's reference pixels.
  Rect CanvasRect(const Viewport& viewport) const;
  // The root canvas above this element, or nullptr.
  Canvas* canvas() const;
};

}  // namespace platform
