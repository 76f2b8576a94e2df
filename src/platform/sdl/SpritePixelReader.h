#pragma once

#include <optional>
#include <string>

#include "platform/Math.h"

namespace platform {

// Reads sprite colours for SpritePixels: each picture is loaded once at its
// natural size into memory and kept for the run.
std::optional<Color> ReadSpritePixel(const std::string& sprite, Vec2 uv);

}  // namespace platform
