#include "scenes/PopupStack.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {
// Where a label's text is now: it floats up on the root's first child.
platform::Vec3 TextPosition(const platform::Transform& root) {
  return root.childCount() > 0 ? root.GetChild(0)->position() : root.position();
}
}  // namespace

void PopupStack::OnEnable() { shown_.push_back(this); }

void PopupStack::OnDisable() { std::erase(shown_, this); }

void PopupStack::Start() {
  for (int row = 0; row < kMostRows; ++row) {
    bool free = true;
    for (PopupStack* other : shown_) {
      if (other != this && Overlaps(*other)) {
        free = false;
        break;
      }
    }
    if (free) return;
    transform().Translate({0, kRowHeight, 0});
  }
}

bool PopupStack::Overlaps(const PopupStack& other) const {
  const platform::Vec3 mine = TextPosition(transform());
  const platform::Vec3 theirs = TextPosition(other.transform());
  return std::abs(mine.x - theirs.x) < 2 * kHalfWidth && std::abs(mine.y - theirs.y) < kRowHeight;
}
