#pragma once

#include <cstdint>

enum class MissionType : int32_t { Stars = 0, CircleEntity = 1, Entity = 2 };

// A mission a level asks for (or one reached in play).
struct Mission {
  MissionType type;
  int amount;
};
