/*
 * Builds a reduced "game" scene in code, so that tests can run the grid builder and the ball queue
 * on a level text of their own. SetUp points the assets root at a fresh folder and registers the
 * scenes without loading one. A test then calls StartLevel, which writes the level file, loads the
 * scene through BuildScene and runs the opening frames. The accessors go through `Instance`
 * pointers and name lookups without checking them, so they need a loaded scene. TearDown puts the
 * assets root and the class-wide state back, because both outlive a test.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "balls/Grid.h"
#include "levels/LevelData.h"
#include "levels/creatorBall.h"
#include "menus/LevelNotice.h"
#include "menus/SoundBase.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/headless/HeadlessBackend.h"
#include "play/GamePlay.h"
#include "play/mainscript.h"
#include "scenes/ClassWideState.h"
#include "scenes/GameTemplates.h"
#include "support/TempFolder.h"
#include "vocabulary/ObjectNames.h"

// A small "game" scene with what the grid builder and the catapult queue
// work with: the controller on the camera, the play state, "Creator",
// "-Meshes" with "-Ball" and "TopBorder", six spider places and the three
// boxes. Levels are read from a temporary assets folder.
class GridSceneFixture : public ::testing::Test {
 protected:
  // Used both for the "OpenLevel" preference and as WriteLevel's default file number; the two must
  // agree for the scene to open the file the test wrote.
  static constexpr int kLevel = 3;
  static constexpr float kCreatorY = 6.0f;
  static constexpr int kOpeningFrames = 10;
  static constexpr platform::Vec3 kCatapultPos{0, -5.5f, 0};
  static constexpr platform::Vec3 kSecondPos{-1.5f, -6.0f, 0};
  static constexpr platform::Vec3 kFirstPos{-2.5f, -6.0f, 0};

  void SetUp() override {
    // Must be read before SetAssetsRoot below replaces it, or TearDown would restore the temporary
    // folder.
    savedRoot_ = platform::Resources::AssetsRoot();
    assets_ = FreshTempFolder("popsling-grid");
    std::filesystem::create_directories(assets_ / "Levels");
    platform::Resources::SetAssetsRoot(assets_);
    // The template makes a bare object with no components, enough for code that instantiates a
    // target marker by this name.
    platform::Resources::RegisterTemplate(
        "Prefabs/TargetStar",
        {"TargetStar", [] { return platform::GameObject::Create("TargetStar"); }});
    platform::Prefs::SetInt("OpenLevel", kLevel);
    // A fixed seed makes random draws repeat from run to run.
    platform::Random::Seed(7);
    ResetClassWideState();
    engine.RegisterScene("map", 1, [] {});
    // The lambda runs when the scene is loaded, not here, so a test can still change `creatorY`
    // after SetUp and before StartLevel.
    engine.RegisterScene("game", 2, [this] { BuildScene(); });
  }

  void TearDown() override {
    platform::Resources::SetAssetsRoot(savedRoot_);
    RemoveTempFolder(assets_);
    ResetClassWideState();
  }

  void WriteLevel(const std::string& text, int level = kLevel) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the scene load reads the file.
    std::ofstream(assets_ / "Levels" / (std::to_string(level) + ".txt")) << text;
  }

  // Loads the scene and runs it past the opening scroll of a field that
  // needs none (the level then waits on its picture panel).
  void StartLevel(const std::string& text) {
    WriteLevel(text);
    engine.LoadSceneNow("game");
    engine.RunFrames(kOpeningFrames);
  }

  void SetState(GameState state) { GamePlay::Instance->SetGameStatus(state); }
  GameState State() const { return GamePlay::Instance->GameStatus(); }

  static platform::GameObject* Find(std::string_view name) {
    return platform::Engine::Get().Find(name);
  }
  creatorBall& Builder() const { return *creatorBall::Instance; }
  platform::GameObject& BallContainer() const { return *Find("-Ball"); }
  Grid& Box(std::string_view name) const { return *Find(name)->GetComponent<Grid>(); }

  std::vector<platform::GameObject*> GridBalls() const {
    // Takes the direct children of "-Ball", so a ball held elsewhere, such as in a box, is not
    // counted unless it is parented there.
    return BallContainer().transform().children();
  }

  platform::HeadlessBackend backend;
  // Declared after `backend`, which it is built from and which must outlive it.
  platform::Engine engine{backend};
  // The height of "Creator"; BuildScene also places "TopBorder" from it, so changing this one
  // value moves both.
  float creatorY = kCreatorY;

 private:
  void BuildScene() {
    using platform::GameObject;
    GameObject::Create("SoundBase")->AddComponent<SoundBase>()->UseDefaultClips();
    GameObject::Create("GamePlay")->AddComponent<GamePlay>();
    // The controller starts before the builder: its BlockedGame comes first.
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<platform::Camera>();
    auto* controller = camera->AddComponent<mainscript>();

    GameObject* creator = GameObject::Create("Creator");
    creator->transform().SetPosition({GameTemplates::kCreatorX, creatorY, 0});
    auto* builder = creator->AddComponent<creatorBall>();
    builder->ball_hd = GameTemplates::Ball();
    builder->bug_hd = GameTemplates::Spider();
    builder->theTemplate = GameTemplates::MeshCell();

    GameObject* field = GameObject::Create("-Meshes");
    GameObject* balls = GameObject::Create("-Ball", &field->transform());
    GameObject* top = GameObject::Create("TopBorder", &field->transform());
    // The border sits 0.4 above the builder: with the default height of 6.0 it lies at 6.4.
    top->transform().SetPosition({0, creatorY + 0.4f, 0});

    GameObject* spiders = GameObject::Create("Spiders");
    for (int i = 0; i < 6; ++i) {
      // The six places stand one unit apart, from x = -3 to x = 2, all at y = -4.
      GameObject::Create("Place" + std::to_string(i), &spiders->transform())
          ->transform()
          .SetPosition({-3.0f + static_cast<float>(i), -4.0f, 0});
    }

    GameObject* catapult = MakeBox(object_names::kCatapultBox, kCatapultPos);
    GameObject* second = MakeBox(object_names::kSecondBox, kSecondPos);
    GameObject* first = MakeBox(object_names::kFirstBox, kFirstPos);
    // Only the catapult's box gets a link to another box; the links from the controller are set
    // separately below.
    catapult->GetComponent<Grid>()->boxSecond = second;

    // The controller was added before these objects existed, so its references are filled in here,
    // once the field and the boxes have been made.
    controller->Balls = balls;
    controller->TopBorder = top;
    controller->boxCatapult = catapult;
    controller->boxSecond = second;
    controller->boxFirst = first;
    controller->bottomBorder = -7;
    controller->topBorder = 7;
    controller->leftBorder = -3.8f;
    controller->rightBorder = 3.8f;
  }

  static platform::GameObject* MakeBox(std::string_view name, platform::Vec3 position) {
    platform::GameObject* box = platform::GameObject::Create(std::string(name));
    box->transform().SetPosition(position);
    box->AddComponent<Grid>();
    return box;
  }

  std::filesystem::path savedRoot_;
  std::filesystem::path assets_;
};
