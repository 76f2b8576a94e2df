// A phone may take the GPU's textures away (the app went to the background)
// or ask for memory back. After each of those events the window rebuilds what
// it draws and the next frame shows the whole picture again, the same as before.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/sdl/SdlBackend.h"
#include "scenes/ClassWideState.h"
#include "scenes/Scenes.h"
#include "support/DrawnInMemory.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace {

using platform::Engine;
using platform::SdlBackend;

struct ResetCase {
  const char* name;
  Uint32 event;
};

class RendererReset : public ::testing::TestWithParam<ResetCase> {
 protected:
  static void SetUpTestSuite() { DrawInMemory(); }
  void SetUp() override {
    folder_ = FreshTempFolder("popsling-renderer-reset");
    ResetClassWideState();
    platform::Prefs::Open(folder_ / "progress.db");
    platform::Random::Seed(2);
  }
  void TearDown() override {
    platform::Prefs::Close();
    RemoveTempFolder(folder_);
  }

  std::string Shot(SdlBackend& backend, Engine& engine, const std::string& name) {
    const auto file = folder_ / (name + ".png");
    backend.RequestScreenshot(file);
    engine.Step();
    return ReadBytes(file);
  }

  std::filesystem::path folder_;
};

TEST_P(RendererReset, TheNextFrameIsDrawnWholeFromRebuiltTextures) {
  SdlBackend backend(InMemoryWindow());
  ASSERT_TRUE(backend.ok());
  Engine engine(backend);
  RegisterScenes(engine);
  engine.LoadSceneNow("menu");
  // Past the menu's opening moves, to a still picture.
  engine.RunFrames(240);
  const std::string before = Shot(backend, engine, "before");
  ASSERT_FALSE(before.empty());
  const int sprites = backend.spriteRasterCount(), texts = backend.textRasterCount();
  const int drawn = backend.framesDrawn();
  engine.Step();
  EXPECT_EQ(backend.framesDrawn(), drawn) << "a still screen is not drawn again";

  SDL_Event event{};
  event.type = GetParam().event;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
  const std::string after = Shot(backend, engine, "after");
  EXPECT_EQ(backend.framesDrawn(), drawn + 1);
  EXPECT_GT(backend.spriteRasterCount(), sprites);
  EXPECT_GT(backend.textRasterCount(), texts);
  EXPECT_TRUE(after == before) << "the picture after the event differs";
}

INSTANTIATE_TEST_SUITE_P(Events, RendererReset,
                         ::testing::Values(ResetCase{"LowMemory", SDL_APP_LOWMEMORY},
                                           ResetCase{"TargetsReset", SDL_RENDER_TARGETS_RESET},
                                           ResetCase{"DeviceReset", SDL_RENDER_DEVICE_RESET}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
