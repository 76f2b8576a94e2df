#include "platform/sdl/SpritePixelReader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/Resources.h"

namespace platform {

namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;
// A picture being loaded, or loaded; shared so that every read sees the one copy.
using Picture = std::shared_future<std::shared_ptr<const SDL_Surface>>;

std::string PictureFile(const std::string& sprite) {
  const std::string svg = "Sprites/" + sprite + ".svg";
  return Resources::AssetExists(svg) ? svg : "Sprites/" + sprite + ".png";
}

// An RGBA copy of the picture, or none when it cannot be read. Touches no
// shared state but the assets, which may be read from any thread.
std::shared_ptr<const SDL_Surface> LoadRgba(const std::string& file) {
  const std::optional<std::string> bytes = Resources::ReadAsset(file);
  if (!bytes) return nullptr;
  SDL_RWops* data = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  Surface loaded(data ? IMG_Load_RW(data, 1) : nullptr);
  if (!loaded) return nullptr;
  return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Asked on the main thread only; the loading itself may run aside.
const Picture& PictureOf(const std::string& sprite, std::launch how) {
  static std::unordered_map<std::string, Picture> pictures;
  auto [it, inserted] = pictures.try_emplace(sprite);
  if (inserted) it->second = std::async(how, LoadRgba, PictureFile(sprite)).share();
  return it->second;
}

Color PixelAt(const SDL_Surface& surface, int x, int y) {
  x = std::clamp(x, 0, surface.w - 1);
  y = std::clamp(y, 0, surface.h - 1);
  const auto* row = static_cast<const Uint8*>(surface.pixels) + y * surface.pitch;
  const Uint8* p = row + x * 4;
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace

void PrepareSpritePixels(const std::string& sprite) { PictureOf(sprite, std::launch::async); }

std::optional<Color> ReadSpritePixel(const std::string& sprite, Vec2 uv) {
  const std::shared_ptr<const SDL_Surface>& picture =
      PictureOf(sprite, std::launch::deferred).get();
  const SDL_Surface* surface = picture.get();
  if (!surface || surface->w <= 0 || surface->h <= 0) return std::nullopt;
  // Texture v runs up, the picture's rows run down.
  const float x = uv.x * static_cast<float>(surface->w) - 0.5f;
  const float y = (1 - uv.y) * static_cast<float>(surface->h) - 0.5f;
  const int x0 = static_cast<int>(std::floor(x));
  const int y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0);
  const float fy = y - static_cast<float>(y0);
  const Color top = Mix(PixelAt(*surface, x0, y0), PixelAt(*surface, x0 + 1, y0), fx);
  const Color bottom = Mix(PixelAt(*surface, x0, y0 + 1), PixelAt(*surface, x0 + 1, y0 + 1), fx);
  return Mix(top, bottom, fy);
}

}  // namespace platform
