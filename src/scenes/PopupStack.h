#pragma once

#include <cstdint>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"

// Scene glue on a floating score label: a label that would appear over one
// still showing takes the place above it, so the points never pile up.
class PopupStack : public platform::Behaviour {
 public:
  // A label's height and width in world units; closer than this is on top.
  static constexpr float kRowHeight = 0.45f;
  static constexpr float kHalfWidth = 0.6f;
  static constexpr int kMostRows = 6;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  static bool Overlaps(platform::Vec3 mine, platform::Vec3 theirs);

  struct Shown {
    PopupStack* label;
    // Where its text stood in frame `seenIn`: labels only float in their Update, and
    // a big fall starts several labels a frame, each looking at hundreds of others.
    platform::Vec3 place;
    int64_t seenIn;
  };
  // The labels on screen: a big fall makes hundreds, and a search of the
  // whole scene for each of them cost more than the frame.
  static inline std::vector<Shown> shown_;
};
