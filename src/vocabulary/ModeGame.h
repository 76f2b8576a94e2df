#pragma once

#include <cstdint>

// How a level is won: clear the top row, free the chicken, or reach animal targets.
enum class ModeGame : int32_t { Vertical = 0, Rounded = 1, Animals = 2 };
