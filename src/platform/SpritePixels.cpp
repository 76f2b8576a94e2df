#include "platform/SpritePixels.h"

#include <utility>

namespace platform {

namespace {
SpritePixels::Reader& InstalledReader() {
  static SpritePixels::Reader reader;
  return reader;
}
}  // namespace

void SpritePixels::SetReader(Reader reader) { InstalledReader() = std::move(reader); }

std::optional<Color> SpritePixels::Sample(const std::string& sprite, Vec2 uv) {
  const Reader& reader = InstalledReader();
  if (!reader) return std::nullopt;
  return reader(sprite, uv);
}

}  // namespace platform
