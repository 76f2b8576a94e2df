// The phone's asset source, SDL_RWFromFile, tried here on the assets folder:
// it serves the same bytes as the folder source and the archive.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Resources.h"
#include "platform/sdl/AssetRWops.h"

namespace {

using platform::Resources;

TEST(AssetRWops, ServesTheAssetsAsTheFolderDoes) {
  const std::string sprite = Resources::ReadAsset("Sprites/ball_red.svg").value();
  const std::string level = Resources::ReadAsset("Levels/1.txt").value();
  Resources::SetAssetSource(
      std::make_shared<platform::AssetRWops>(std::string(POPSLING_SOURCE_ASSETS) + "/"));
  EXPECT_EQ(Resources::ReadAsset("Sprites/ball_red.svg"), sprite);
  EXPECT_EQ(Resources::LoadText("Levels/1"), level);
  EXPECT_TRUE(Resources::AssetExists("Fonts/DejaVuSans.ttf"));
  EXPECT_FALSE(Resources::AssetExists("Levels/100000.txt"));
  EXPECT_FALSE(Resources::ReadAsset("../CMakeLists.txt"));
  Resources::SetAssetsRoot(POPSLING_SOURCE_ASSETS);
}

}  // namespace
