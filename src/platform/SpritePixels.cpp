/*
 * Holds one reader and one preparer for the whole process and forwards calls to them, so callers
 * need not know whether any are installed.
 */
#include "platform/SpritePixels.h"

#include <utility>

namespace platform {

namespace {
SpritePixels::Reader& InstalledReader() {
  static SpritePixels::Reader reader;
  return reader;
}

SpritePixels::Preparer& InstalledPreparer() {
  static SpritePixels::Preparer prepare;
  return prepare;
}
}  // namespace

void SpritePixels::SetReader(Reader reader, Preparer prepare) {
  // Both are replaced together: installing a reader without a preparer also drops the earlier
  // preparer.
  InstalledReader() = std::move(reader);
  InstalledPreparer() = std::move(prepare);
}

void SpritePixels::Prepare(const std::string& sprite) {
  if (const Preparer& prepare = InstalledPreparer()) prepare(sprite);
}

std::optional<Color> SpritePixels::Sample(const std::string& sprite, Vec2 uv) {
  const Reader& reader = InstalledReader();
  if (!reader) return std::nullopt;
  return reader(sprite, uv);
}

}  // namespace platform
