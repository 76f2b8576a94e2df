#include "scenes/PopupStack.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace {
// Where a label's text is now: it floats up on the root's first child.
platform::Vec3 TextPosition(const platform::Transform& root) {
  return root.childCount() > 0 ? root.GetChild(0)->position() : root.position();
}
}  // namespace

void PopupStack::OnEnable() { shown_.push_back({this, {}, -1}); }

void PopupStack::OnDisable() {
  std::erase_if(shown_, [&](const Shown& shown) { return shown.label == this; });
}

void PopupStack::Start() {
  // Where the other labels stand, taken once: a big fall shows hundreds.
  const int64_t frame = platform::Time::frameCount();
  std::vector<platform::Vec3> others;
  others.reserve(shown_.size());
  Shown* own = nullptr;
  for (Shown& other : shown_) {
    if (other.label == this) {
      own = &other;
      continue;
    }
    if (other.seenIn != frame) other = {other.label, TextPosition(other.label->transform()), frame};
    others.push_back(other.place);
  }
  for (int row = 0; row < kMostRows; ++row) {
    const platform::Vec3 mine = TextPosition(transform());
    const bool free = std::none_of(others.begin(), others.end(), [&](const platform::Vec3& theirs) {
      return Overlaps(mine, theirs);
    });
    if (free) break;
    transform().Translate({0, kRowHeight, 0});
  }
  // The labels started after this one in the frame see where it went.
  if (own) *own = {this, TextPosition(transform()), frame};
}

bool PopupStack::Overlaps(platform::Vec3 mine, platform::Vec3 theirs) {
  return std::abs(mine.x - theirs.x) < 2 * kHalfWidth && std::abs(mine.y - theirs.y) < kRowHeight;
}
