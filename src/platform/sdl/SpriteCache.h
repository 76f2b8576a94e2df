#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/sdl/SpriteWorkers.h"
#include "platform/sdl/SurfaceTexture.h"

namespace platform {

// One rasterised sprite.
using SpriteTexture = SizedTexture;

// Sprites by name (file stem under assets/Sprites, .svg or .png), each file
// read once. An SVG is rasterised at the size it is drawn, in quarter-octave
// steps, and each step is kept, so vector art stays crisp at any size without
// being rasterised again every frame. A missing or broken file is logged once
// and reported as absent so the caller draws a placeholder.
//
// With a raster folder, every rasterised image is also kept there, named by
// the SVG's content and the width it was made at, and read back instead of
// rasterised on the next start; a changed SVG gets a new name. A missing,
// unreadable or damaged file in the folder is simply rasterised again.
//
// Rasterising aside, an SVG is rasterised (or, past the frame's budget, its
// kept raster read) on a worker thread and its texture made on this one, a few
// per frame; until then the sprite is reported as missing (a frame that misses
// one is not shown, so nothing shows half-drawn), and no frame ever waits for a
// worker.
class SpriteCache {
 public:
  explicit SpriteCache(SDL_Renderer* renderer, std::filesystem::path rasterFolder = {});
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // A texture for drawing the sprite about this many pixels large; nullptr
  // when the sprite cannot be loaded.
  const SpriteTexture* Get(const std::string& name, float pixelWidth, float pixelHeight);
  // The sprite's own size in its file's pixels; 0 x 0 when it cannot be loaded.
  bool NaturalSize(const std::string& name, int& width, int& height);
  int rasterCount() const { return rasterCount_; }
  // Off by default: every sprite is rasterised on the spot when asked.
  void RasteriseAside(bool aside) { aside_ = aside; }
  // Starts a frame's budget for turning finished rasters into textures, and
  // spends it first on art asked for earlier and not drawn since (a panel got
  // ready while hidden).
  void StartFrame();
  // Whether a sprite asked for since the last call was not ready yet.
  bool TakeMissing();
  // Whether some art asked for is still being made or waits for its texture.
  bool Busy() const;
  // Waits for every raster being made and turns it into a texture.
  void FinishAll();
  // While held, the workers start nothing: a test sees art not made yet.
  void HoldWorkers(bool held);
  // Frees every texture; each sprite is read and rasterised again (or read
  // back from the raster folder) when next drawn. For low memory and a lost GPU.
  void DropTextures();

 private:
  // A raster made aside: its pixels, or why there are none.
  struct Made {
    SDL_Surface* surface = nullptr;
    std::string error;
    // False when it was read back from the raster folder.
    bool rasterised = false;
  };
  struct Entry {
    bool usable = false;
    bool vector = false;
    std::string svgData;
    // The SVG's content as a name in the raster folder.
    std::string key;
    int naturalWidth = 0, naturalHeight = 0;
    // Quarter-octave scale step -> texture; PNGs keep step 0 only.
    std::map<int, SpriteTexture> steps;
    // Steps being rasterised aside, and steps that could not be.
    std::map<int, std::future<Made>> making;
    std::set<int> failed;
    std::future<Made> makingNatural;
    std::string file;
    // Sizes asked for while its own size was still being made.
    std::vector<std::pair<float, float>> asked;
  };

  Entry& Load(const std::string& name);
  bool LoadFile(const std::string& file, bool vector, Entry& entry);
  bool Rasterise(Entry& entry, int step);
  // A texture of the SVG at `width` (0: its own size): from the folder, else rasterised and kept.
  SpriteTexture Raster(const Entry& entry, int width);
  std::filesystem::path KeptFile(const Entry& entry, int width) const;
  std::future<Made> MakeAside(const Entry& entry, int width);
  bool WithinBudget() const;
  // The texture for this size, or the one kept for it, started or made.
  const SpriteTexture* Choose(Entry& entry, float pixelWidth, float pixelHeight);
  // A finished job's texture, counted against the frame's budget; none when it made no surface.
  SpriteTexture TextureOf(const Made& made);
  // `make`'s texture, its time counted against the frame's budget.
  template <class Make>
  SpriteTexture Budgeted(Make make);
  // The width a step is rasterised at; 0 when it would be too large.
  int WidthOfStep(const Entry& entry, int step) const;
  // Reads the step back from the raster folder while the frame's budget lasts, else
  // starts reading or rasterising it aside (`width` 0: the SVG's own size, step 0 only).
  bool StartAside(Entry& entry, int step, int width);
  // Turns what finished for sprites not drawn since into textures, and starts
  // the sizes they were asked at.
  void AdvanceUnseen();
  // False while the SVG's own size is still being rasterised aside.
  bool NaturalReady(Entry& entry);
  void TakeFinished(Entry& entry);
  void WaitAll();
  bool KnownNaturalSize(Entry& entry) const;
  // The SVG's raster at its own size becomes its size and first step, kept on disk.
  void AdoptNatural(Entry& entry, const SpriteTexture& natural) const;
  void KeepNaturalSize(const Entry& entry) const;

  SDL_Renderer* renderer_;
  std::filesystem::path rasterFolder_;
  std::unordered_map<std::string, Entry> entries_;
  // Last: stopped before the entries its jobs read go.
  SpriteWorkers workers_;
  int rasterCount_ = 0;
  bool aside_ = false;
  bool missing_ = false;
  // Time this frame spent turning finished rasters into textures.
  uint64_t textureTicks_ = 0;
  // When the frame started, in performance counter ticks.
  uint64_t frameStart_ = 0;
  bool budgeted_ = false;
};

}  // namespace platform
