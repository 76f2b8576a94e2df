#pragma once

#include "platform/Behaviour.h"

// The small star on a target ball of a Vertical level, so the player sees from
// the start which balls count. It goes out when its ball pops or falls.
class TargetBadge : public platform::Behaviour {
 public:
  void Start() override;
  void Update() override;

 private:
  void Show(bool shown);
};
