#pragma once

#include <string_view>

namespace platform {

// One plain line on the development log (stderr). Bad data is reported here,
// never to the player.
void Log(std::string_view line);

}  // namespace platform
