#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>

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
  // Frees every texture; each sprite is read and rasterised again (or read
  // back from the raster folder) when next drawn. For low memory and a lost GPU.
  void DropTextures();

 private:
  struct Entry {
    bool usable = false;
    bool vector = false;
    std::string svgData;
    // The SVG's content as a name in the raster folder.
    std::string key;
    int naturalWidth = 0, naturalHeight = 0;
    // Quarter-octave scale step -> texture; PNGs keep step 0 only.
    std::map<int, SpriteTexture> steps;
  };

  Entry& Load(const std::string& name);
  bool LoadFile(const std::string& file, bool vector, Entry& entry);
  bool Rasterise(Entry& entry, int step);
  // A texture of the SVG at `width` (0: its own size): from the folder, else rasterised and kept.
  SpriteTexture Raster(const Entry& entry, int width);
  bool KnownNaturalSize(Entry& entry) const;
  void KeepNaturalSize(const Entry& entry) const;

  SDL_Renderer* renderer_;
  std::filesystem::path rasterFolder_;
  std::unordered_map<std::string, Entry> entries_;
  int rasterCount_ = 0;
};

}  // namespace platform
