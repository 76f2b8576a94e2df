#include "platform/sdl/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace platform {

namespace {
// Steps of 2^(1/4): a sprite is rasterised at most 19% larger than drawn.
constexpr int kStepsPerOctave = 4;
// An existing texture this many steps larger is still sharp enough to reuse,
// which spares rasterising a sprite on every frame of a scale animation.
constexpr int kReusableSteps = 2;
constexpr int kMaxTextureSide = 4096;

double ScaleOfStep(int step) { return std::pow(2.0, static_cast<double>(step) / kStepsPerOctave); }

int StepFor(double scale) {
  return static_cast<int>(std::ceil(std::log2(std::max(scale, 1e-4)) * kStepsPerOctave - 1e-6));
}

SpriteTexture MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
  SpriteTexture made;
  if (!surface) return made;
  made.texture = SDL_CreateTextureFromSurface(renderer, surface);
  made.width = surface->w;
  made.height = surface->h;
  SDL_FreeSurface(surface);
  if (made.texture) {
    SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
  }
  return made;
}

std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}

SpriteCache::~SpriteCache() {
  for (auto& [name, entry] : entries_) {
    for (auto& [step, tex] : entry.steps) SDL_DestroyTexture(tex.texture);
  }
}

SpriteCache::Entry& SpriteCache::Load(const std::string& name) {
  auto [it, inserted] = entries_.try_emplace(name);
  if (!inserted) return it->second;
  Entry& entry = it->second;
  std::error_code ec;
  auto svg = Resources::AssetPath("Sprites/" + name + ".svg");
  auto png = Resources::AssetPath("Sprites/" + name + ".png");
  bool loaded = (std::filesystem::exists(svg, ec) && LoadFile(svg, true, entry)) ||
                (std::filesystem::exists(png, ec) && LoadFile(png, false, entry));
  if (!loaded) Log("Sprites: cannot load \"" + name + "\", drawing a placeholder");
  entry.usable = loaded;
  return entry;
}

bool SpriteCache::LoadFile(const std::filesystem::path& file, bool vector, Entry& entry) {
  entry.vector = vector;
  SDL_Surface* surface = nullptr;
  if (vector) {
    entry.svgData = ReadWhole(file);
    SDL_RWops* data =
        SDL_RWFromConstMem(entry.svgData.data(), static_cast<int>(entry.svgData.size()));
    if (data) {
      surface = IMG_LoadSVG_RW(data);
      SDL_RWclose(data);
    }
  } else {
    surface = IMG_Load(file.string().c_str());
  }
  if (!surface) {
    Log("Sprites: " + file.string() + ": " + IMG_GetError());
    return false;
  }
  entry.naturalWidth = surface->w;
  entry.naturalHeight = surface->h;
  SpriteTexture natural = MakeTexture(renderer_, surface);
  if (!natural.texture || natural.width <= 0 || natural.height <= 0) return false;
  ++rasterCount_;
  entry.steps[0] = natural;
  return true;
}

bool SpriteCache::Rasterise(Entry& entry, int step) {
  double scale = ScaleOfStep(step);
  int width = static_cast<int>(std::lround(entry.naturalWidth * scale));
  if (width < 1 || width > kMaxTextureSide || entry.naturalHeight * scale > kMaxTextureSide) {
    return false;
  }
  SDL_RWops* data =
      SDL_RWFromConstMem(entry.svgData.data(), static_cast<int>(entry.svgData.size()));
  if (!data) return false;
  // Height 0 keeps the file's own aspect.
  SpriteTexture made = MakeTexture(renderer_, IMG_LoadSizedSVG_RW(data, width, 0));
  SDL_RWclose(data);
  if (!made.texture) return false;
  ++rasterCount_;
  entry.steps[step] = made;
  return true;
}

const SpriteTexture* SpriteCache::Get(const std::string& name, float pixelWidth,
                                      float pixelHeight) {
  Entry& entry = Load(name);
  if (!entry.usable) return nullptr;
  if (!entry.vector) return &entry.steps.begin()->second;
  double scale = std::max(std::abs(pixelWidth) / entry.naturalWidth,
                          std::abs(pixelHeight) / entry.naturalHeight);
  int wanted = StepFor(scale);
  auto reusable = entry.steps.lower_bound(wanted);
  if (reusable != entry.steps.end() && reusable->first <= wanted + kReusableSteps) {
    return &reusable->second;
  }
  if (Rasterise(entry, wanted)) return &entry.steps[wanted];
  // Too large to rasterise: the largest one there is will do.
  return &entry.steps.rbegin()->second;
}

bool SpriteCache::NaturalSize(const std::string& name, int& width, int& height) {
  Entry& entry = Load(name);
  width = entry.usable ? entry.naturalWidth : 0;
  height = entry.usable ? entry.naturalHeight : 0;
  return entry.usable;
}

}  // namespace platform
