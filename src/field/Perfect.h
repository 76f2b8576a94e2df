#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Routine.h"

// A praise picture after a big pop: a random one of `images`, for 2 s.
class Perfect : public platform::Behaviour {
 public:
  static constexpr float kShownSeconds = 2;

  std::vector<std::string> images;

  void OnEnable() override;
  // Gives way at once when the level ends, so the end banners stand alone.
  void Update() override;
  platform::Routine PerfectAction();
};
