// Rasterised SVGs are kept between starts, named by content and size; a bad
// kept file is rasterised again, never an error.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Resources.h"
#include "platform/sdl/SpriteCache.h"
#include "support/TempFolder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string Disc(const char* colour) {
  return std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"32\">") +
         "<circle cx=\"16\" cy=\"16\" r=\"14\" fill=\"" + colour + "\"/></svg>";
}

class SpriteRasterCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshTempFolder("popsling-rasters");
    fs::create_directories(dir_ / "assets" / "Sprites");
    savedRoot_ = Resources::AssetsRoot();
    Resources::SetAssetsRoot(dir_ / "assets");
    WriteSprite(Disc("red"));
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
  }
  void TearDown() override {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    Resources::SetAssetsRoot(savedRoot_);
    RemoveTempFolder(dir_);
  }
  void WriteSprite(const std::string& svg) {
    std::ofstream(dir_ / "assets" / "Sprites" / "disc.svg") << svg;
  }
  // A fresh start of the game: a new cache over the same folder, the sprite drawn at 48 px.
  int RastersOfAStart() {
    SpriteCache cache(renderer_, dir_ / "kept");
    const SpriteTexture* drawn = cache.Get("disc", 48, 24);
    EXPECT_NE(drawn, nullptr);
    if (drawn) {
      EXPECT_GE(drawn->width, 48);
    }
    return cache.rasterCount();
  }

  fs::path dir_, savedRoot_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

TEST_F(SpriteRasterCacheTest, ALaterStartRasterisesNothingUntilTheArtChanges) {
  EXPECT_GT(RastersOfAStart(), 0);
  EXPECT_EQ(RastersOfAStart(), 0) << "the kept rasters were not used";
  WriteSprite(Disc("blue"));
  EXPECT_GT(RastersOfAStart(), 0) << "changed art was drawn from the old raster";
}

TEST_F(SpriteRasterCacheTest, ADamagedOrEmptyKeptFileIsRasterisedAgain) {
  RastersOfAStart();
  for (const auto& entry : fs::directory_iterator(dir_ / "kept")) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".raster")) std::ofstream(entry.path(), std::ios::trunc) << "garbage";
    if (name.ends_with(".size")) std::ofstream(entry.path(), std::ios::trunc);
  }
  EXPECT_GT(RastersOfAStart(), 0);
  EXPECT_EQ(RastersOfAStart(), 0) << "the rasters made again were not kept";
}

TEST_F(SpriteRasterCacheTest, AFolderThatCannotBeWrittenOnlyCostsTheRaster) {
  std::ofstream(dir_ / "kept") << "a file where the folder should be";
  EXPECT_GT(RastersOfAStart(), 0);
  EXPECT_GT(RastersOfAStart(), 0);
}

}  // namespace
}  // namespace platform
