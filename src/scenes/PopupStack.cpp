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
  // Where the other labels stand, taken once: a big fall shows hundreds.
  std::vector<platform::Vec3> others;
  others.reserve(shown_.size());
  for (const PopupStack* other : shown_) {
    if (other != this) others.push_back(TextPosition(other->transform()));
  }
  for (int row = 0; row < kMostRows; ++row) {
    const platform::Vec3 mine = TextPosition(transform());
    const bool free = std::none_of(others.begin(), others.end(), [&](const platform::Vec3& theirs) {
      return Overlaps(mine, theirs);
    });
    if (free) return;
    transform().Translate({0, kRowHeight, 0});
  }
}

bool PopupStack::Overlaps(platform::Vec3 mine, platform::Vec3 theirs) {
  return std::abs(mine.x - theirs.x) < 2 * kHalfWidth && std::abs(mine.y - theirs.y) < kRowHeight;
}
