#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "balls/Grid.h"
#include "levels/LevelData.h"
#include "levels/creatorBall.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/headless/HeadlessBackend.h"
#include "play/GamePlay.h"
#include "play/mainscript.h"
#include "scenes/ClassWideState.h"
#include "scenes/GameScene.h"
#include "support/TempFolder.h"

// A small vertical level: three rows, red only at the right end of row 0.
inline constexpr std::string_view kSmallLevel =
    "MODE 0\n"
    "SIZE 11/3\n"
    "LIMIT 0/10\n"
    "COLOR LIMIT 3\n"
    "STARS 100/200/300\n"
    "1 1 1 2 2 2 1 1 1 2 3\n"
    "1 1 2 2 1 1 2 2 1 1 2\n"
    "2 2 1 1 2 2 1 1 2 2 1\n";

// A small turning level: a chicken in a ring of balls.
inline constexpr std::string_view kSmallWheel =
    "MODE 1\n"
    "SIZE 11/3\n"
    "LIMIT 0/10\n"
    "COLOR LIMIT 2\n"
    "STARS 100/200/300\n"
    "0 0 0 0 1 1 3 0 0 0 0\n"
    "0 0 0 0 3 7 1 0 0 0 0\n"
    "0 0 0 0 1 3 3 0 0 0 0\n";

// Drives the real "game" scene headless, with its own store and level folder.
class GameSceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetClassWideState();
    folder_ = FreshTempFolder("popsling-play");
    originalAssets_ = platform::Resources::AssetsRoot();
    platform::Prefs::Open(StoreFile());
    platform::Random::Seed(7);
    engine.RegisterScene("game", 2, BuildGameScene);
  }

  void TearDown() override {
    platform::Prefs::Close();
    platform::Resources::ClearTextOverrides();
    platform::Resources::SetAssetsRoot(originalAssets_);
    RemoveTempFolder(folder_);
  }

  void LoadLevel(std::string_view text = kSmallLevel, int level = 1) {
    ServeLevelText(level, text);
    engine.LoadSceneNow("game");
  }

  // Loads the level and runs it past its opening, to where it waits on its picture panel.
  void OpenLevel(std::string_view text = kSmallLevel, int level = 1) {
    LoadLevel(text, level);
    RunUntilPreTutorial();
    EXPECT_EQ(State(), GameState::PreTutorial) << "the level never reached its picture panel";
  }

  // Runs frames until the level waits on its picture panel (or gives up).
  void RunUntilPreTutorial(int maxFrames = 600) {
    for (int i = 0; i < maxFrames && State() != GameState::PreTutorial; ++i) engine.Step();
  }

  // Closes the picture panel as its button would and lets play begin.
  void StartPlaying() {
    RunUntilPreTutorial();
    EXPECT_EQ(State(), GameState::PreTutorial) << "the level never reached its picture panel";
    SetState(GameState::Tutorial);
  }

  void RunSeconds(float seconds) {
    const double end = engine.time() + seconds;
    while (engine.time() < end) engine.Step();
  }

  // Steps until `done` holds; false when it did not within maxFrames.
  template <class Condition>
  bool RunUntil(Condition done, int maxFrames = 1200) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      engine.Step();
    }
    return done();
  }

  // The ball in a catapult box, or nullptr.
  static platform::GameObject* BallIn(const platform::Ref<platform::GameObject>& box) {
    const Grid* grid = box ? box->GetComponent<Grid>() : nullptr;
    return grid ? grid->Busy() : nullptr;
  }
  static platform::GameObject* CatapultBall() { return BallIn(mainscript::Instance->boxCatapult); }
  static platform::GameObject* SecondBall() { return BallIn(mainscript::Instance->boxSecond); }

  // Stands in for the pots: every ball that left the field is gone at once.
  void RemoveTagged(std::string_view tag) {
    for (platform::GameObject* object : engine.FindGameObjectsWithTag(tag)) {
      engine.DestroyImmediate(object);
    }
  }

  // The progress store of the test, as a file the next run would open.
  std::filesystem::path StoreFile() const { return folder_ / "progress.db"; }
  // The app dies: what was not saved is gone; the next run opens the file.
  void KillAndReopenTheStore() {
    platform::Prefs::Close();
    platform::Prefs::Open(StoreFile());
  }

  static GamePlay& Play() { return *GamePlay::Instance; }
  static creatorBall& Builder() { return *creatorBall::Instance; }
  // The balls on the field, in the order the builder made them.
  static std::vector<platform::GameObject*> GridBalls() {
    return mainscript::Instance->Balls->transform().children();
  }
  static mainscript& Field() { return *mainscript::Instance; }
  static GameState State() { return GamePlay::Instance->GameStatus(); }
  static void SetState(GameState s) { GamePlay::Instance->SetGameStatus(s); }

  platform::GameObject* Find(std::string_view name) const { return engine.Find(name); }
  platform::GameObject* CanvasChild(std::string_view name) const {
    platform::GameObject* canvas = engine.Find("Canvas");
    if (!canvas) return nullptr;
    platform::Transform* child = canvas->transform().Find(name);
    return child ? &child->gameObject() : nullptr;
  }
  bool CanvasChildShown(std::string_view name) const {
    platform::GameObject* child = CanvasChild(name);
    return child && child->activeSelf();
  }

  platform::HeadlessBackend backend;
  platform::Engine engine{backend};

 private:
  std::filesystem::path folder_;
  std::filesystem::path originalAssets_;
};
