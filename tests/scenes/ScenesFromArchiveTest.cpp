// The map and a level built from the assets packed in one zip file, as a
// phone's package holds them, come out the same as from the assets folder.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"
#include "platform/UiDump.h"
#include "platform/headless/HeadlessBackend.h"
#include "progress/SelectLevels.h"
#include "scenes/ClassWideState.h"
#include "scenes/Scenes.h"
#include "support/TempFolder.h"

using namespace platform;

namespace {

class ScenesFromArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = FreshTempFolder("popsling-archive-scenes"); }
  void TearDown() override {
    Resources::SetAssetsRoot(POPSLING_SOURCE_ASSETS);
    RemoveTempFolder(folder_);
  }

  // The scene as the player would find it after a second of play: every
  // interface element and every drawn sprite, with where it is.
  std::string SceneFrom(const std::string& assets, const std::string& scene, int level) {
    std::string why;
    EXPECT_TRUE(Resources::SetAssetsRoot(assets, &why)) << assets << " " << why;
    ResetClassWideState();
    Prefs::Open(folder_ / (std::to_string(++runs_) + ".db"));
    Random::Seed(3);
    HeadlessBackend backend(450, 800);
    Engine engine(backend);
    RegisterScenes(engine);
    engine.LoadSceneNow(StartSceneFor(level, scene));
    engine.RunFrames(60);
    std::ostringstream seen;
    seen << engine.activeSceneName() << " levels " << SelectLevels::GetLastLevel() << "\n";
    WriteUiDump(engine, seen);
    for (const auto* sprite : engine.FindObjectsOfType<SpriteRenderer>()) {
      const Vec3 at = sprite->gameObject().transform().position();
      seen << sprite->gameObject().name() << " " << sprite->sprite << " " << at.x << "," << at.y
           << "\n";
    }
    Prefs::Close();
    return seen.str();
  }

  std::filesystem::path folder_;
  int runs_ = 0;
};

TEST_F(ScenesFromArchiveTest, TheMapAndTheFirstLevelAreTheSameFromTheArchive) {
  for (const auto& [scene, level] : {std::pair{"map", 0}, std::pair{"game", 1}}) {
    const std::string fromFolder = SceneFrom(POPSLING_SOURCE_ASSETS, scene, level);
    const std::string fromArchive = SceneFrom(POPSLING_ASSETS_ZIP, scene, level);
    EXPECT_EQ(fromArchive, fromFolder) << scene;
    // The level's own balls and the map's buttons are there, not a notice.
    EXPECT_TRUE(fromFolder.starts_with(scene)) << fromFolder.substr(0, 200);
    EXPECT_NE(fromFolder.find(scene == std::string("map") ? "Level1" : "ball"), std::string::npos);
  }
}

}  // namespace
