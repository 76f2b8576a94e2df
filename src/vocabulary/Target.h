#pragma once

#include <cstdint>

// The target the level map shows for a level; the values match ModeGame.
enum class Target : int32_t { Top = 0, Chicken = 1, Animals = 2 };
