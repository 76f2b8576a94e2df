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

// Starts a sprite cache again and again over one folder and reads its raster count to tell whether
// a sprite was rasterised or taken from a kept file. The fixture sets up a temporary assets folder
// with one SVG and a software renderer to draw with. Each call of RastersOfAStart or DrawnPixels
// makes a cache of its own and drops it on return, so only the files in the kept folder pass from
// one to the next. Between starts the tests change the art, damage those files or block the
// folder.
std::string Disc(const char* colour) {
  return std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"32\">") +
         "<circle cx=\"16\" cy=\"16\" r=\"14\" fill=\"" + colour + "\"/></svg>";
}

class SpriteRasterCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshTempFolder("popsling-rasters");
    fs::create_directories(dir_ / "assets" / "Sprites");
    // Read before it is replaced: the assets root is shared by the whole process, and TearDown has
    // to put it back for later tests.
    savedRoot_ = Resources::AssetsRoot();
    Resources::SetAssetsRoot(dir_ / "assets");
    WriteSprite(Disc("red"));
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
  }
  void TearDown() override {
    // The renderer draws into the surface, so it goes before the surface is freed.
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    Resources::SetAssetsRoot(savedRoot_);
    RemoveTempFolder(dir_);
  }
  void WriteSprite(const std::string& svg) {
    // Opening truncates the old art, and the temporary stream closes at the end of the statement,
    // so the next start reads a complete file.
    std::ofstream(dir_ / "assets" / "Sprites" / "disc.svg") << svg;
  }
  // A fresh start of the game: a new cache over the same folder, the sprite drawn at 48 px.
  int RastersOfAStart() {
    SpriteCache cache(renderer_, dir_ / "kept");
    const SpriteTexture* drawn = cache.Get("disc", 48, 24);
    EXPECT_NE(drawn, nullptr);
    if (drawn) {
      // At least the width asked for; the cache may hand back a larger raster.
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
  // Same file name and drawn size, so only the SVG's content can give the change away.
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
  // The damaged files must have been replaced by usable ones, not just passed over.
  EXPECT_EQ(RastersOfAStart(), 0) << "the rasters made again were not kept";
}

// The disc drawn at 48 x 24 by a fresh start over the kept folder, as pixels.
std::string DrawnPixels(SDL_Renderer* renderer, SDL_Surface* surface, const fs::path& kept) {
  SpriteCache cache(renderer, kept);
  // Clears what the previous call left on the shared surface; otherwise the second picture would
  // blend over the first and differ at its soft edges.
  SDL_SetRenderDrawColor(renderer, 20, 40, 60, 255);
  SDL_RenderClear(renderer);
  if (const SpriteTexture* drawn = cache.Get("disc", 48, 24)) {
    // A place between pixels makes the result depend on filtering too, not on a plain copy.
    const SDL_FRect at{10.5f, 20.25f, 48, 24};
    SDL_RenderCopyF(renderer, drawn->texture, nullptr, &at);
  }
  // Copies the pixels out, since the next call draws over the same surface.
  return std::string(static_cast<const char*>(surface->pixels),
                     static_cast<size_t>(surface->pitch) * surface->h);
}

TEST_F(SpriteRasterCacheTest, AKeptRasterDrawsTheSamePixelsAsTheOneMade) {
  const std::string made = DrawnPixels(renderer_, surface_, dir_ / "kept");
  EXPECT_EQ(DrawnPixels(renderer_, surface_, dir_ / "kept"), made);
}

TEST_F(SpriteRasterCacheTest, AKeptRasterCutShortOrGrownIsRasterisedAgain) {
  for (const int change : {-1, +1}) {
    SCOPED_TRACE(change < 0 ? "a byte short" : "a byte too many");
    // Gives each round intact files to damage; in the second round it starts from those remade at
    // the end of the first.
    RastersOfAStart();
    for (const auto& entry : fs::directory_iterator(dir_ / "kept")) {
      if (!entry.path().filename().string().ends_with(".raster")) continue;
      if (change < 0) {
        fs::resize_file(entry.path(), fs::file_size(entry.path()) - 1);
      } else {
        std::ofstream(entry.path(), std::ios::app | std::ios::binary) << '\0';
      }
    }
    EXPECT_GT(RastersOfAStart(), 0);
  }
}

TEST_F(SpriteRasterCacheTest, AFolderThatCannotBeWrittenOnlyCostsTheRaster) {
  // A plain file takes the folder's name, so nothing can be kept and the second start has to
  // rasterise again. RastersOfAStart still checks that the sprite is delivered.
  std::ofstream(dir_ / "kept") << "a file where the folder should be";
  EXPECT_GT(RastersOfAStart(), 0);
  EXPECT_GT(RastersOfAStart(), 0);
}

// Rasterised aside, a sprite is missing (never half-made) until its raster is
// done, then it is the very texture the spot rasteriser makes, kept the same way.
TEST_F(SpriteRasterCacheTest, ASpriteRasterisedAsideIsMissingUntilMadeThenTheSameAsOneMadeAtOnce) {
  SpriteCache atOnce(renderer_);
  const SpriteTexture* made = atOnce.Get("disc", 48, 24);
  ASSERT_NE(made, nullptr);

  SpriteCache aside(renderer_, dir_ / "kept");
  aside.RasteriseAside(true);
  // Held, the workers make nothing: every ask before they go is one of art not made yet.
  aside.HoldWorkers(true);
  for (int frame = 0; frame < 3; ++frame) {
    aside.StartFrame();
    EXPECT_EQ(aside.Get("disc", 48, 24), nullptr) << "frame " << frame;
    EXPECT_TRUE(aside.TakeMissing()) << "a sprite not drawn must say it is being made";
    EXPECT_TRUE(aside.Busy());
  }
  EXPECT_EQ(aside.rasterCount(), 0);
  aside.HoldWorkers(false);
  aside.FinishAll();

  aside.StartFrame();
  const SpriteTexture* later = aside.Get("disc", 48, 24);
  ASSERT_NE(later, nullptr);
  EXPECT_FALSE(aside.TakeMissing());
  EXPECT_FALSE(aside.Busy());
  EXPECT_EQ(later->width, made->width);
  EXPECT_EQ(later->height, made->height);
  EXPECT_EQ(aside.rasterCount(), atOnce.rasterCount());
  // Kept in the folder, the next start rasterises nothing.
  EXPECT_EQ(RastersOfAStart(), 0);
}

// A warm start's art is read back in the frame that asks for it (while the
// frame's budget lasts), so an opening panel shows from its first frame.
TEST_F(SpriteRasterCacheTest, AKeptRasterIsDrawnAtOnceWhenArtIsMadeAside) {
  RastersOfAStart();
  SpriteCache aside(renderer_, dir_ / "kept");
  aside.RasteriseAside(true);
  aside.HoldWorkers(true);
  aside.StartFrame();
  const SpriteTexture* drawn = aside.Get("disc", 48, 24);
  EXPECT_NE(drawn, nullptr) << "the kept raster waited for a worker";
  EXPECT_FALSE(aside.TakeMissing());
  EXPECT_EQ(aside.rasterCount(), 0);
}

// A sprite asked for once and not drawn again (a panel got ready while hidden)
// is made and turned into its texture by the frames that follow all the same.
TEST_F(SpriteRasterCacheTest, ASpriteAskedForOnceIsMadeByTheFramesThatFollow) {
  SpriteCache aside(renderer_, dir_ / "kept");
  aside.RasteriseAside(true);
  aside.HoldWorkers(true);
  aside.StartFrame();
  ASSERT_EQ(aside.Get("disc", 200, 100), nullptr);
  aside.HoldWorkers(false);
  // Its own size first, then the size it was asked at: two rounds of work at most.
  for (int round = 0; round < 2; ++round) {
    aside.FinishAll();
    aside.StartFrame();
  }
  EXPECT_FALSE(aside.Busy()) << "the size it was asked at was never made";
  EXPECT_EQ(aside.rasterCount(), 2);
  const SpriteTexture* drawn = aside.Get("disc", 200, 100);
  ASSERT_NE(drawn, nullptr);
  EXPECT_GE(drawn->width, 200);
  EXPECT_EQ(aside.rasterCount(), 2) << "drawing it made it again";
}

// A broken SVG made aside ends as a placeholder's absent sprite, not as art forever on its way.
TEST_F(SpriteRasterCacheTest, ABrokenSpriteMadeAsideEndsAbsent) {
  WriteSprite("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"0\" height=\"0\"></svg>");
  SpriteCache aside(renderer_, dir_ / "kept");
  aside.RasteriseAside(true);
  aside.HoldWorkers(true);
  aside.StartFrame();
  EXPECT_EQ(aside.Get("disc", 48, 24), nullptr);
  EXPECT_TRUE(aside.TakeMissing());
  aside.HoldWorkers(false);
  aside.FinishAll();
  aside.StartFrame();
  EXPECT_EQ(aside.Get("disc", 48, 24), nullptr);
  EXPECT_FALSE(aside.TakeMissing()) << "a sprite that cannot be made is not on its way";
  EXPECT_FALSE(aside.Busy());
}

}  // namespace
}  // namespace platform
