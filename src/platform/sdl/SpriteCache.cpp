#include "platform/sdl/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/sdl/SurfaceTexture.h"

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

// FNV-1a of the SVG's bytes, in hex: the same art always has the same name.
std::string ContentKey(const std::string& bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// ---- The raster folder's files: a header, then the pixels row by row. ----
constexpr char kRasterMagic[8] = {'P', 'S', 'R', 'A', 'S', 'T', 'R', '1'};
struct RasterHeader {
  char magic[8];
  uint32_t width, height, format;
};

// Rows of `row` bytes, `pitch` apart, straight from the file into `pixels`.
bool ReadRows(std::ifstream& in, char* pixels, int rows, std::streamsize row, int pitch) {
  if (pitch == row) return static_cast<bool>(in.read(pixels, row * rows));
  bool whole = true;
  for (int y = 0; y < rows && whole; ++y)
    whole = static_cast<bool>(in.read(pixels + y * pitch, row));
  return whole;
}

// A kept raster's texture, its pixels read into the texture itself: a big
// panel's first show reads its file once and copies nothing. Nothing when
// the file is not one we wrote, or the renderer has no texture of its layout.
SpriteTexture ReadRaster(SDL_Renderer* renderer, const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  RasterHeader header{};
  if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return {};
  if (std::memcmp(header.magic, kRasterMagic, sizeof kRasterMagic) != 0) return {};
  constexpr auto kMaxSide = static_cast<uint32_t>(kMaxTextureSide);
  if (header.width == 0 || header.height == 0 || header.width > kMaxSide ||
      header.height > kMaxSide || SDL_BYTESPERPIXEL(header.format) != 4) {
    return {};
  }
  SpriteTexture made{nullptr, static_cast<int>(header.width), static_cast<int>(header.height)};
  made.texture = SDL_CreateTexture(renderer, header.format, SDL_TEXTUREACCESS_STREAMING, made.width,
                                   made.height);
  if (!made.texture) return {};
  void* pixels = nullptr;
  int pitch = 0;
  bool whole = SDL_LockTexture(made.texture, nullptr, &pixels, &pitch) == 0;
  if (whole) {
    whole = ReadRows(in, static_cast<char*>(pixels), made.height,
                     static_cast<std::streamsize>(made.width) * 4, pitch);
    SDL_UnlockTexture(made.texture);
  }
  // A short file, or one with bytes to spare, is not one we wrote.
  if (!whole || in.peek() != std::ifstream::traits_type::eof()) {
    SDL_DestroyTexture(made.texture);
    return {};
  }
  SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
  return made;
}

// Written aside and renamed, so a reader never sees half a file.
void WriteRaster(const std::filesystem::path& file, const SDL_Surface& surface) {
  if (surface.format->BytesPerPixel != 4) return;
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  const std::filesystem::path partial = file.string() + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    RasterHeader header{};
    std::memcpy(header.magic, kRasterMagic, sizeof kRasterMagic);
    header.width = static_cast<uint32_t>(surface.w);
    header.height = static_cast<uint32_t>(surface.h);
    header.format = surface.format->format;
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    for (int y = 0; y < surface.h; ++y) {
      out.write(static_cast<const char*>(surface.pixels) + y * surface.pitch,
                static_cast<std::streamsize>(surface.w) * 4);
    }
    if (!out.flush()) {
      std::filesystem::remove(partial, ignored);
      return;
    }
  }
  std::filesystem::rename(partial, file, ignored);
}
}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path rasterFolder)
    : renderer_(renderer), rasterFolder_(std::move(rasterFolder)) {}

SpriteCache::~SpriteCache() {
  for (auto& [name, entry] : entries_) {
    for (auto& [step, tex] : entry.steps) SDL_DestroyTexture(tex.texture);
  }
}

void SpriteCache::DropTextures() {
  for (auto& [name, entry] : entries_) {
    for (auto& [step, tex] : entry.steps) SDL_DestroyTexture(tex.texture);
  }
  entries_.clear();
}

SpriteCache::Entry& SpriteCache::Load(const std::string& name) {
  auto [it, inserted] = entries_.try_emplace(name);
  if (!inserted) return it->second;
  Entry& entry = it->second;
  const std::string svg = "Sprites/" + name + ".svg";
  const std::string png = "Sprites/" + name + ".png";
  bool loaded = (Resources::AssetExists(svg) && LoadFile(svg, true, entry)) ||
                (Resources::AssetExists(png) && LoadFile(png, false, entry));
  if (!loaded) Log("Sprites: cannot load \"" + name + "\", drawing a placeholder");
  entry.usable = loaded;
  return entry;
}

bool SpriteCache::LoadFile(const std::string& file, bool vector, Entry& entry) {
  entry.vector = vector;
  std::optional<std::string> bytes = Resources::ReadAsset(file);
  if (!bytes) return false;
  if (vector) {
    entry.svgData = std::move(*bytes);
    entry.key = ContentKey(entry.svgData);
    // Its size known from an earlier start, the SVG waits to be rasterised at the size drawn.
    if (KnownNaturalSize(entry)) return true;
    SpriteTexture natural = Raster(entry, 0);
    if (!natural.texture) {
      Log("Sprites: " + file + ": " + IMG_GetError());
      return false;
    }
    entry.naturalWidth = natural.width;
    entry.naturalHeight = natural.height;
    entry.steps[0] = natural;
    KeepNaturalSize(entry);
    return true;
  }
  const std::string& pixels = *bytes;
  SDL_RWops* data = SDL_RWFromConstMem(pixels.data(), static_cast<int>(pixels.size()));
  SDL_Surface* surface = data ? IMG_Load_RW(data, 1) : nullptr;
  if (!surface) {
    Log("Sprites: " + file + ": " + IMG_GetError());
    return false;
  }
  entry.naturalWidth = surface->w;
  entry.naturalHeight = surface->h;
  SpriteTexture natural = TextureFromSurface(renderer_, surface);
  if (!natural.texture || natural.width <= 0 || natural.height <= 0) return false;
  ++rasterCount_;
  entry.steps[0] = natural;
  return true;
}

SpriteTexture SpriteCache::Raster(const Entry& entry, int width) {
  const std::filesystem::path kept =
      rasterFolder_.empty() ? std::filesystem::path()
                            : rasterFolder_ / (entry.key + "-" + std::to_string(width) + ".raster");
  if (!kept.empty()) {
    if (SpriteTexture read = ReadRaster(renderer_, kept); read.texture) return read;
  }
  SDL_RWops* data =
      SDL_RWFromConstMem(entry.svgData.data(), static_cast<int>(entry.svgData.size()));
  if (!data) return {};
  // Height 0 keeps the file's own aspect.
  SDL_Surface* surface = width > 0 ? IMG_LoadSizedSVG_RW(data, width, 0) : IMG_LoadSVG_RW(data);
  SDL_RWclose(data);
  if (!surface || surface->w <= 0 || surface->h <= 0) {
    if (surface) SDL_FreeSurface(surface);
    return {};
  }
  ++rasterCount_;
  if (!kept.empty()) WriteRaster(kept, *surface);
  return TextureFromSurface(renderer_, surface);
}

bool SpriteCache::KnownNaturalSize(Entry& entry) const {
  if (rasterFolder_.empty()) return false;
  std::ifstream in(rasterFolder_ / (entry.key + ".size"));
  int width = 0, height = 0;
  if (!(in >> width >> height) || width <= 0 || height <= 0 || width > kMaxTextureSide ||
      height > kMaxTextureSide) {
    return false;
  }
  entry.naturalWidth = width;
  entry.naturalHeight = height;
  return true;
}

void SpriteCache::KeepNaturalSize(const Entry& entry) const {
  if (rasterFolder_.empty()) return;
  std::error_code ignored;
  std::filesystem::create_directories(rasterFolder_, ignored);
  const std::filesystem::path file = rasterFolder_ / (entry.key + ".size");
  const std::filesystem::path partial = file.string() + ".partial";
  if (std::ofstream(partial) << entry.naturalWidth << ' ' << entry.naturalHeight << '\n') {
    std::filesystem::rename(partial, file, ignored);
  }
}

bool SpriteCache::Rasterise(Entry& entry, int step) {
  double scale = ScaleOfStep(step);
  int width = static_cast<int>(std::lround(entry.naturalWidth * scale));
  if (width < 1 || width > kMaxTextureSide || entry.naturalHeight * scale > kMaxTextureSide) {
    return false;
  }
  SpriteTexture made = Raster(entry, width);
  if (!made.texture) return false;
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
  // Its own size would have served at the first start, so it serves now (kept, it costs no raster).
  if (!entry.steps.contains(0) && wanted <= 0 && 0 <= wanted + kReusableSteps) {
    SpriteTexture natural = Raster(entry, 0);
    if (natural.texture) {
      entry.steps[0] = natural;
      return &entry.steps[0];
    }
  }
  if (Rasterise(entry, wanted)) return &entry.steps[wanted];
  // Too large to rasterise: the largest one there is will do, else its own size.
  if (entry.steps.empty()) {
    SpriteTexture natural = Raster(entry, 0);
    if (!natural.texture) return nullptr;
    entry.steps[0] = natural;
  }
  return &entry.steps.rbegin()->second;
}

bool SpriteCache::NaturalSize(const std::string& name, int& width, int& height) {
  Entry& entry = Load(name);
  width = entry.usable ? entry.naturalWidth : 0;
  height = entry.usable ? entry.naturalHeight : 0;
  return entry.usable;
}

}  // namespace platform
