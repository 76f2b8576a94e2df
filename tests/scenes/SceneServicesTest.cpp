// The sound table and the progress store from the first scene of a run on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/headless/HeadlessBackend.h"
#include "progress/InitScript.h"
#include "scenes/ClassWideState.h"
#include "scenes/GameScene.h"
#include "scenes/Scenes.h"
#include "sound/SoundBase.h"
#include "support/TempFolder.h"

using namespace platform;
using InitScriptName::InitScript;

namespace {

// Opens each of three scenes as the first of a run and checks that the sound table and the
// progress store are ready there, whichever scene it is. The store is prepared or left empty
// before Open, because the first scene reads it as it loads. Open also supplies this one-row level
// when the scene is the game, which cannot start without one.
constexpr std::string_view kOneRowLevel =
    "MODE 0\nSIZE 11/1\nLIMIT 0/5\nCOLOR LIMIT 2\nSTARS 10/20/30\n1 2 1 2 1 2 1 2 1 2 1\n";

class SceneServicesTest : public ::testing::TestWithParam<const char*> {
 protected:
  SceneServicesTest() {
    ResetClassWideState();
    folder_ = FreshTempFolder("popsling-services");
    Prefs::Open(folder_ / "progress.db");
    // The assets root and the text overrides are shared by the whole process, so the destructor
    // puts the root back and clears the overrides.
    savedAssets_ = Resources::AssetsRoot();
    RegisterScenes(engine);
  }
  ~SceneServicesTest() override {
    Prefs::Close();
    Resources::ClearTextOverrides();
    Resources::SetAssetsRoot(savedAssets_);
    RemoveTempFolder(folder_);
  }

  // A player who turned the effects off in an earlier run.
  static void StoreSoundOff() {
    // Without this mark the scene would take the store for a new install and turn the sound on
    // again.
    Prefs::SetInt(InitScript::Keys::Lauched, 1);
    Prefs::SetInt(InitScript::Keys::Sound, 0);
    Prefs::SetInt(InitScript::Keys::Music, 1);
    Prefs::Save();
  }

  void Open(std::string_view scene) {
    if (scene == "game") {
      ServeLevelText(1, kOneRowLevel);
    }
    engine.LoadSceneNow(scene);
    engine.Step();
  }

  std::filesystem::path folder_;
  std::filesystem::path savedAssets_;
  HeadlessBackend backend{450, 800};
  Engine engine{backend};
};

TEST_P(SceneServicesTest, TheFirstSceneOfARunPlaysEffectsAtTheStoredVolume) {
  StoreSoundOff();
  // Makes sure that the table found below was made by the scene under test and not left by an
  // earlier one.
  ASSERT_EQ(SoundBase::Instance, nullptr) << "a fresh run has no sound table yet";

  Open(GetParam());

  ASSERT_NE(SoundBase::Source(), nullptr);
  EXPECT_EQ(SoundBase::Source()->volume, 0.0f);
  SoundBase::Play(&SoundBase::click);
  engine.RunFrames(30);
  // An empty list would let the loop below pass without looking at a single sound.
  ASSERT_FALSE(backend.sounds().played.empty());
  for (const PlayedSound& sound : backend.sounds().played) {
    // Sounds from other sources are left out, since the music is still on in this store.
    if (sound.source == "SoundBase") {
      EXPECT_EQ(sound.volume, 0.0f) << sound.clip;
    }
  }
}

TEST_P(SceneServicesTest, AFreshInstallStoresItsDefaultsInTheFirstScene) {
  Open(GetParam());

  // Read back from the file, as the next run would.
  Prefs::Close();
  Prefs::Open(folder_ / "progress.db");
  EXPECT_EQ(Prefs::GetInt(InitScript::Keys::Lauched), 1);
  EXPECT_EQ(Prefs::GetInt(InitScript::Keys::Gems), 5);
  EXPECT_EQ(Prefs::GetInt(InitScript::Keys::Lifes), InitScript::CapOfLife);
  EXPECT_EQ(Prefs::GetInt(InitScript::Keys::Music), 1);
  EXPECT_EQ(Prefs::GetInt(InitScript::Keys::Sound), 1);
  EXPECT_NE(InitScript::Instance, nullptr) << "the scene has its store";
}

// Both tests run once per scene, six runs in all, and the scene's name ends the name of each run.
INSTANTIATE_TEST_SUITE_P(Scenes, SceneServicesTest, ::testing::Values("menu", "map", "game"),
                         [](const auto& testInfo) { return std::string(testInfo.param); });

}  // namespace
