#include "platform/sdl/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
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

// The header of a kept raster; nothing when the file is not one we wrote.
std::optional<RasterHeader> ReadHeader(std::ifstream& in) {
  RasterHeader header{};
  if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return std::nullopt;
  if (std::memcmp(header.magic, kRasterMagic, sizeof kRasterMagic) != 0) return std::nullopt;
  constexpr auto kMaxSide = static_cast<uint32_t>(kMaxTextureSide);
  if (header.width == 0 || header.height == 0 || header.width > kMaxSide ||
      header.height > kMaxSide || SDL_BYTESPERPIXEL(header.format) != 4) {
    return std::nullopt;
  }
  return header;
}

// The pixels after the header, straight into `pixels`; false when the file is
// short or has bytes to spare (not one we wrote).
bool ReadPixels(std::ifstream& in, const RasterHeader& header, void* pixels, int pitch) {
  const bool whole = ReadRows(in, static_cast<char*>(pixels), static_cast<int>(header.height),
                              static_cast<std::streamsize>(header.width) * 4, pitch);
  return whole && in.peek() == std::ifstream::traits_type::eof();
}

// A kept raster's texture, its pixels read into the texture itself: a big
// panel's first show reads its file once and copies nothing. Nothing when
// the file is not one we wrote, or the renderer has no texture of its layout.
SpriteTexture ReadRaster(SDL_Renderer* renderer, const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::optional<RasterHeader> header = ReadHeader(in);
  if (!header) return {};
  SpriteTexture made{nullptr, static_cast<int>(header->width), static_cast<int>(header->height)};
  made.texture = SDL_CreateTexture(renderer, header->format, SDL_TEXTUREACCESS_STREAMING,
                                   made.width, made.height);
  if (!made.texture) return {};
  void* pixels = nullptr;
  int pitch = 0;
  bool whole = SDL_LockTexture(made.texture, nullptr, &pixels, &pitch) == 0;
  if (whole) {
    whole = ReadPixels(in, *header, pixels, pitch);
    SDL_UnlockTexture(made.texture);
  }
  if (!whole) {
    SDL_DestroyTexture(made.texture);
    return {};
  }
  SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
  return made;
}

// A kept raster as a surface, for a worker; nullptr when the file is not one we wrote.
SDL_Surface* ReadRasterSurface(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  const std::optional<RasterHeader> header = ReadHeader(in);
  if (!header) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
      0, static_cast<int>(header->width), static_cast<int>(header->height), 32, header->format);
  if (surface && !ReadPixels(in, *header, surface->pixels, surface->pitch)) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return surface;
}

// The SVG at `width` (0: its own size). Touches nothing shared, so any thread may call it.
SDL_Surface* RasterSurface(const std::string& svg, int width) {
  SDL_RWops* data = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!data) return nullptr;
  // Height 0 keeps the file's own aspect.
  SDL_Surface* surface = width > 0 ? IMG_LoadSizedSVG_RW(data, width, 0) : IMG_LoadSVG_RW(data);
  SDL_RWclose(data);
  if (surface && (surface->w <= 0 || surface->h <= 0)) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return surface;
}

// The surface's texture, its pixels copied as they are where the renderer has
// textures of their layout (a copy, no conversion); freed either way.
SpriteTexture TextureInItsOwnLayout(SDL_Renderer* renderer, SDL_Surface* surface) {
  SDL_Texture* texture = SDL_CreateTexture(renderer, surface->format->format,
                                           SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
  if (!texture) return TextureFromSurface(renderer, surface);
  if (SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch) != 0) {
    SDL_DestroyTexture(texture);
    return TextureFromSurface(renderer, surface);
  }
  SpriteTexture made{texture, surface->w, surface->h};
  SDL_FreeSurface(surface);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return made;
}

// Finished rasters become textures (and kept ones are read back) only while
// the frame has spent less than this on them and is younger than the second:
// the rest wait for the next frame, which keeps every frame short.
constexpr double kTextureBudgetSeconds = 0.002;
constexpr double kFrameAgeBudgetSeconds = 0.003;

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
  WaitAll();
  for (auto& [name, entry] : entries_) {
    for (auto& [step, tex] : entry.steps) SDL_DestroyTexture(tex.texture);
  }
}

void SpriteCache::DropTextures() {
  WaitAll();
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
    if (aside_) {
      entry.file = file;
      entry.makingNatural = MakeAside(entry, 0);
      return true;
    }
    SpriteTexture natural = Raster(entry, 0);
    if (!natural.texture) {
      Log("Sprites: " + file + ": " + IMG_GetError());
      return false;
    }
    AdoptNatural(entry, natural);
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

std::filesystem::path SpriteCache::KeptFile(const Entry& entry, int width) const {
  return rasterFolder_.empty()
             ? std::filesystem::path()
             : rasterFolder_ / (entry.key + "-" + std::to_string(width) + ".raster");
}

SpriteTexture SpriteCache::Raster(const Entry& entry, int width) {
  const std::filesystem::path kept = KeptFile(entry, width);
  if (!kept.empty()) {
    if (SpriteTexture read = ReadRaster(renderer_, kept); read.texture) return read;
  }
  SDL_Surface* surface = RasterSurface(entry.svgData, width);
  if (!surface) return {};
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

void SpriteCache::AdoptNatural(Entry& entry, const SpriteTexture& natural) const {
  entry.naturalWidth = natural.width;
  entry.naturalHeight = natural.height;
  entry.steps[0] = natural;
  KeepNaturalSize(entry);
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

std::future<SpriteCache::Made> SpriteCache::MakeAside(const Entry& entry, int width) {
  // Entries stay where they are until every raster being made of them is done.
  const std::string* svg = &entry.svgData;
  auto job =
      std::make_shared<std::packaged_task<Made()>>([svg, width, kept = KeptFile(entry, width)] {
        Made made;
        if (!kept.empty()) made.surface = ReadRasterSurface(kept);
        if (made.surface) return made;
        made.surface = RasterSurface(*svg, width);
        made.rasterised = made.surface != nullptr;
        if (!made.surface) made.error = IMG_GetError();
        if (made.surface && !kept.empty()) WriteRaster(kept, *made.surface);
        return made;
      });
  std::future<Made> made = job->get_future();
  workers_.Run([job] { (*job)(); });
  return made;
}

void SpriteCache::StartFrame() {
  textureTicks_ = 0;
  frameStart_ = SDL_GetPerformanceCounter();
  budgeted_ = true;
  AdvanceUnseen();
  missing_ = false;
}

void SpriteCache::AdvanceUnseen() {
  for (auto& [name, entry] : entries_) {
    if (!entry.makingNatural.valid() && entry.making.empty() && entry.asked.empty()) continue;
    if (!NaturalReady(entry) || !entry.usable) continue;
    TakeFinished(entry);
    for (const auto& [width, height] : std::exchange(entry.asked, {})) Choose(entry, width, height);
  }
}

bool SpriteCache::Busy() const {
  return std::any_of(entries_.begin(), entries_.end(), [](const auto& named) {
    const Entry& entry = named.second;
    return entry.makingNatural.valid() || !entry.making.empty() || !entry.asked.empty();
  });
}

void SpriteCache::HoldWorkers(bool held) { workers_.Hold(held); }

bool SpriteCache::TakeMissing() { return std::exchange(missing_, false); }

bool SpriteCache::WithinBudget() const {
  if (!budgeted_) return true;
  const auto ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  const double spent = static_cast<double>(textureTicks_) / ticksPerSecond;
  const double age =
      static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / ticksPerSecond;
  return spent < kTextureBudgetSeconds && age < kFrameAgeBudgetSeconds;
}

template <class Make>
SpriteTexture SpriteCache::Budgeted(Make make) {
  const uint64_t start = SDL_GetPerformanceCounter();
  SpriteTexture texture = make();
  textureTicks_ += SDL_GetPerformanceCounter() - start;
  return texture;
}

SpriteTexture SpriteCache::TextureOf(const Made& made) {
  if (!made.surface) return {};
  if (made.rasterised) ++rasterCount_;
  return Budgeted([&] { return TextureInItsOwnLayout(renderer_, made.surface); });
}

bool SpriteCache::NaturalReady(Entry& entry) {
  if (!entry.makingNatural.valid()) return true;
  if (entry.makingNatural.wait_for(std::chrono::seconds(0)) != std::future_status::ready ||
      !WithinBudget()) {
    missing_ = true;
    return false;
  }
  Made made = entry.makingNatural.get();
  const SpriteTexture natural = TextureOf(made);
  if (made.surface && !natural.texture) made.error = SDL_GetError();
  if (!natural.texture) {
    Log("Sprites: " + entry.file + ": " + made.error);
    entry.usable = false;
    entry.asked.clear();
    return false;
  }
  AdoptNatural(entry, natural);
  return true;
}

void SpriteCache::TakeFinished(Entry& entry) {
  for (auto it = entry.making.begin(); it != entry.making.end();) {
    if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready ||
        !WithinBudget()) {
      ++it;
      continue;
    }
    const SpriteTexture texture = TextureOf(it->second.get());
    if (texture.texture) {
      entry.steps[it->first] = texture;
    } else {
      entry.failed.insert(it->first);
    }
    it = entry.making.erase(it);
  }
}

void SpriteCache::WaitAll() {
  workers_.Hold(false);
  for (auto& [name, entry] : entries_) {
    if (entry.makingNatural.valid()) SDL_FreeSurface(entry.makingNatural.get().surface);
    for (auto& [step, made] : entry.making) SDL_FreeSurface(made.get().surface);
    entry.making.clear();
  }
}

void SpriteCache::FinishAll() {
  budgeted_ = false;
  for (auto& [name, entry] : entries_) {
    if (entry.makingNatural.valid()) {
      entry.makingNatural.wait();
      NaturalReady(entry);
    }
    for (auto& [step, made] : entry.making) made.wait();
    TakeFinished(entry);
  }
  budgeted_ = true;
}

int SpriteCache::WidthOfStep(const Entry& entry, int step) const {
  double scale = ScaleOfStep(step);
  int width = static_cast<int>(std::lround(entry.naturalWidth * scale));
  if (width < 1 || width > kMaxTextureSide || entry.naturalHeight * scale > kMaxTextureSide) {
    return 0;
  }
  return width;
}

bool SpriteCache::StartAside(Entry& entry, int step, int width) {
  if (width == 0 && step != 0) return false;
  // A kept raster is one file read straight into its texture: read at once while the
  // frame's budget lasts, so a warm start's opening panel shows from its first frame.
  if (const std::filesystem::path kept = KeptFile(entry, width); !kept.empty() && WithinBudget()) {
    const SpriteTexture read = Budgeted([&] { return ReadRaster(renderer_, kept); });
    if (read.texture) {
      entry.steps[step] = read;
      return true;
    }
  }
  entry.making[step] = MakeAside(entry, width);
  return true;
}

bool SpriteCache::Rasterise(Entry& entry, int step) {
  const int width = WidthOfStep(entry, step);
  if (width == 0) return false;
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
  if (!NaturalReady(entry)) {
    // Asked again once its size is known, so it ends with the sizes it would have had at once.
    const std::pair<float, float> size{pixelWidth, pixelHeight};
    if (entry.usable &&
        std::find(entry.asked.begin(), entry.asked.end(), size) == entry.asked.end())
      entry.asked.push_back(size);
    return nullptr;
  }
  TakeFinished(entry);
  for (const auto& [width, height] : std::exchange(entry.asked, {})) Choose(entry, width, height);
  return Choose(entry, pixelWidth, pixelHeight);
}

const SpriteTexture* SpriteCache::Choose(Entry& entry, float pixelWidth, float pixelHeight) {
  double scale = std::max(std::abs(pixelWidth) / entry.naturalWidth,
                          std::abs(pixelHeight) / entry.naturalHeight);
  int wanted = StepFor(scale);
  auto reusable = entry.steps.lower_bound(wanted);
  // One being made that would be chosen once made: wait for it.
  auto coming = entry.making.lower_bound(wanted);
  if (coming != entry.making.end() && coming->first <= wanted + kReusableSteps &&
      (reusable == entry.steps.end() || coming->first < reusable->first)) {
    missing_ = true;
    return nullptr;
  }
  if (reusable != entry.steps.end() && reusable->first <= wanted + kReusableSteps) {
    return &reusable->second;
  }
  // Its own size would have served at the first start, so it serves now (kept, it costs no raster).
  const bool naturalServes =
      !entry.steps.contains(0) && wanted <= 0 && 0 <= wanted + kReusableSteps;
  if (aside_ && naturalServes && !entry.failed.contains(0)) {
    StartAside(entry, 0, 0);
    if (entry.steps.contains(0)) return &entry.steps[0];
    missing_ = true;
    return nullptr;
  }
  if (naturalServes) {
    SpriteTexture natural = Raster(entry, 0);
    if (natural.texture) {
      entry.steps[0] = natural;
      return &entry.steps[0];
    }
  }
  if (aside_ && !entry.failed.contains(wanted) &&
      StartAside(entry, wanted, WidthOfStep(entry, wanted))) {
    if (entry.steps.contains(wanted)) return &entry.steps[wanted];
    missing_ = true;
    return nullptr;
  }
  if (!aside_ && Rasterise(entry, wanted)) return &entry.steps[wanted];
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
  if (entry.usable && !NaturalReady(entry)) {
    width = height = 0;
    return false;
  }
  width = entry.usable ? entry.naturalWidth : 0;
  height = entry.usable ? entry.naturalHeight : 0;
  return entry.usable;
}

}  // namespace platform
