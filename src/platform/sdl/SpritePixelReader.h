#pragma once

#include <optional>
#include <string>

#include "platform/Math.h"

namespace platform {

// Reads sprite colours for SpritePixels: each picture is loaded once at its
// natural size into memory and kept for the run.
std::optional<Color> ReadSpritePixel(const std::string& sprite, Vec2 uv);
// Starts loading a picture on a thread of its own, for a later read.
void PrepareSpritePixels(const std::string& sprite);

}  // namespace platform
