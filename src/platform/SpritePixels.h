#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/Math.h"

namespace platform {

// Reading the colour of a sprite's picture. A backend that rasterises sprites
// installs the reader; without one (headless) nothing can be read.
class SpritePixels {
 public:
  // uv: texture coordinates, 0..1 from the left and from the bottom.
  using Reader = std::function<std::optional<Color>(const std::string& sprite, Vec2 uv)>;
  using Preparer = std::function<void(const std::string& sprite)>;

  SpritePixels() = delete;

  static void SetReader(Reader reader, Preparer prepare = {});
  // Reading a picture the first time rasterises it; this starts that aside,
  // so a later Sample finds it ready. It never changes what Sample answers.
  static void Prepare(const std::string& sprite);
  // The picture's colour at uv, blended from its four nearest pixels; none
  // when no reader is installed or the sprite cannot be read.
  static std::optional<Color> Sample(const std::string& sprite, Vec2 uv);
};

}  // namespace platform
