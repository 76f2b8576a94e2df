#pragma once

#include <string>

#include "platform/Behaviour.h"

// A marker that scene data puts on an object to name it; it does nothing itself.
class Slot : public platform::Behaviour {
 public:
  std::string id;
};
