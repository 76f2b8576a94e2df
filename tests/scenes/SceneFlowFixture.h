#pragma once

// The real scenes in the headless engine, on a store and a level folder of
// the test's own: start the game on a scene, tap buttons by name, play into
// a level past its opening panels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/headless/HeadlessBackend.h"
#include "scenes/ClassWideState.h"
#include "scenes/Scenes.h"
#include "sim/SimField.h"
#include "support/TempFolder.h"

// Level 1: one row whose blue run pops with one shot under it; level 2 exists.
inline constexpr const char* kFlowLevelOne =
    "MODE 0\n"
    "SIZE 11/1\n"
    "LIMIT 0/3\n"
    "COLOR LIMIT 1\n"
    "STARS 10/20/30\n"
    "1 1 1 1 1 1 1 0 0 0 0\n";
inline constexpr const char* kFlowLevelTwo =
    "MODE 0\n"
    "SIZE 11/2\n"
    "LIMIT 0/10\n"
    "COLOR LIMIT 2\n"
    "STARS 10/20/30\n"
    "1 1 2 2 1 1 2 2 1 1 2\n"
    "2 2 1 1 2 2 1 1 2 2 1\n";

class SceneFlowFixture : public ::testing::Test {
 protected:
  static constexpr int kMaxFrames = 3000;

  void SetUp() override {
    ResetClassWideState();
    dir_ = FreshTempFolder("popsling-flow");
    std::filesystem::create_directories(dir_ / "assets" / "Levels");
    WriteLevel(1, kFlowLevelOne);
    WriteLevel(2, kFlowLevelTwo);
    savedRoot_ = platform::Resources::AssetsRoot();
    platform::Resources::SetAssetsRoot(dir_ / "assets");
    platform::Prefs::Open(dir_ / "progress.db");
  }
  void TearDown() override {
    engine_.reset();
    platform::Prefs::Close();
    platform::Resources::SetAssetsRoot(savedRoot_);
    RemoveTempFolder(dir_);
  }

  void WriteLevel(int number, const char* text) {
    std::ofstream(dir_ / "assets" / "Levels" / (std::to_string(number) + ".txt")) << text;
  }

  // A fresh run of the game on whatever the store holds.
  void StartGame(const std::string& scene, platform::Backend& on) {
    engine_.reset();
    platform::Random::Seed(3);
    engine_ = std::make_unique<platform::Engine>(on);
    RegisterScenes(*engine_);
    engine_->LoadSceneNow(scene);
    engine_->RunFrames(2);
  }
  void StartGame(const std::string& scene) { StartGame(scene, backend); }
  platform::Engine& engine() { return *engine_; }
  std::string Scene() { return engine().activeSceneName(); }

  bool RunUntil(const std::function<bool()>& done) {
    for (int i = 0; i < kMaxFrames; ++i) {
      if (done()) return true;
      engine().Step();
    }
    return done();
  }
  bool RunUntilScene(const std::string& scene) {
    return RunUntil([&] { return Scene() == scene; });
  }
  void Tap(const std::string& name) {
    platform::GameObject* o = engine().Find(name);
    ASSERT_NE(o, nullptr) << name;
    const platform::Vec2 at = o->GetComponent<platform::RectTransform>()->ScreenRect().center();
    backend.PressAt(at);
    engine().Step();
    backend.ReleaseAt(at);
    engine().Step();
  }
  void PressBack() {
    backend.TapKey(platform::KeyCode::Back);
    engine().RunFrames(2);
  }
  bool Shown(const std::string& name) {
    platform::GameObject* o = engine().Find(name);
    return o && o->activeInHierarchy();
  }
  // Lets a panel grow in before its buttons are pressed.
  void LetPanelOpen() { engine().RunFrames(30); }

  // From the map: the level panel's Play, then the level's picture and help
  // pages closed as a player does, up to the first ball in the catapult.
  void PlayIntoLevel(int level) {
    Tap("Level" + std::to_string(level));
    LetPanelOpen();
    Tap("Play");
    ASSERT_TRUE(RunUntilScene("game"));
    SimField field(engine());
    ASSERT_TRUE(RunUntil([&] { return field.PictureShown(); }));
    Tap("Close");
    LetPanelOpen();
    Tap("GotIt");
    ASSERT_TRUE(RunUntil([&] { return field.ReadyBall() != nullptr; }));
  }

  std::filesystem::path dir_, savedRoot_;
  platform::HeadlessBackend backend{450, 800};
  std::unique_ptr<platform::Engine> engine_;
};
