#pragma once

#include <cstdint>

// What a level's limit counts.
enum class LIMIT : int32_t { MOVES = 0 };
