#pragma once

#include <string_view>

#include "platform/Behaviour.h"

// Hides its object 3 s (game time) after each enable; it is not destroyed,
// so enabling it again shows it for another 3 s.
class AutoDestroy : public platform::Behaviour {
 public:
  static constexpr float kShownSeconds = 3;

  void Hide();

  void OnEnable() override;
  bool CallMethod(std::string_view method) override;
};
