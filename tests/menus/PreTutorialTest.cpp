/*
 * Drives the PreTutorial panel from opening to closing: it takes the picture for the level's mode,
 * plays a sound as it shows, and on Stop hides itself and moves the play state on. The fixture
 * builds a small scene by hand with the panel hidden, and OpenLevel steps the play state through
 * the opening and runs one frame. The tests then read the image, the sound counts and the play
 * state. Class-wide state is reset before and after each test, since it outlives the scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "levels/LevelData.h"
#include "menus/PreTutorial.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/headless/HeadlessBackend.h"
#include "play/GamePlay.h"
#include "scenes/ClassWideState.h"
#include "session/LevelSession.h"
#include "sound/SoundBase.h"

using platform::GameObject;

namespace {

// The "game" scene's pieces the panel works with: the sound table, the play
// state and the panel "Canvas/PreTutorial", hidden until the level asks for it.
class PreTutorialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetClassWideState();
    GameObject::Create("SoundBase")->AddComponent<SoundBase>()->UseDefaultClips();
    GameObject* state = GameObject::Create("GamePlay");
    state->AddComponent<LevelSession>();
    play = state->AddComponent<GamePlay>();
    GameObject* canvas = GameObject::Create("Canvas");
    panel = GameObject::Create("PreTutorial", &canvas->transform());
    // Hidden before the components are added, so the panel does not begin its work until a test
    // shows it.
    panel->SetActive(false);
    image = panel->AddComponent<platform::Image>();
    panel->AddComponent<PreTutorial>()->UseDefaultPictures();
  }
  void TearDown() override { ResetClassWideState(); }

  // The opening of a level: blocked, then waiting on the picture panel.
  void OpenLevel(ModeGame mode) {
    LevelData::mode = mode;
    play->SetGameStatus(GameState::BlockedGame);
    play->SetGameStatus(GameState::PreTutorial);
    engine.Step();
  }

  int Plays(const std::string& clip) { return backend.sounds().CountOf(clip); }

  platform::HeadlessBackend backend;
  // Declared after the backend it refers to: members are built in this order and destroyed in
  // reverse.
  platform::Engine engine{backend};
  GamePlay* play = nullptr;
  GameObject* panel = nullptr;
  platform::Image* image = nullptr;
};

TEST_F(PreTutorialTest, ShowsThePictureOfTheLevelsMode) {
  struct Case {
    ModeGame mode;
    const char* picture;
  };
  const Case cases[] = {
      {ModeGame::Vertical, "pre_tutorial_vertical"},
      {ModeGame::Rounded, "pre_tutorial_rounded"},
      {ModeGame::Animals, "pre_tutorial_animals"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    // A new panel for each mode, so no picture is left over from the case before.
    GameObject* fresh = GameObject::Create("Panel");
    auto* picture = fresh->AddComponent<platform::Image>();
    fresh->AddComponent<PreTutorial>()->UseDefaultPictures();
    // Set after the component is added and before the frame runs, so the picture must be chosen in
    // that frame. Choosing it on adding would show the previous mode.
    LevelData::mode = c.mode;
    engine.Step();
    EXPECT_EQ(picture->sprite, c.picture);
  }
}

TEST_F(PreTutorialTest, DefaultPicturesNameSpriteFilesThatExist) {
  // Filling the default list needs no game object, so a plain local will do.
  PreTutorial panelPictures;
  panelPictures.UseDefaultPictures();
  ASSERT_EQ(panelPictures.pictures.size(), 3u) << "one picture per mode";
  for (const std::string& sprite : panelPictures.pictures) {
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(POPSLING_SOURCE_ASSETS) / "Sprites" /
                                        (sprite + ".svg")))
        << sprite;
  }
}

TEST_F(PreTutorialTest, ClosingThePanelStartsPlay) {
  OpenLevel(ModeGame::Rounded);
  ASSERT_TRUE(panel->activeSelf());
  EXPECT_EQ(image->sprite, "pre_tutorial_rounded");
  EXPECT_EQ(Plays("swish0"), 1);

  // Called by its name as a string, so renaming the method would break this call without a compile
  // error.
  EXPECT_TRUE(panel->GetComponent<PreTutorial>()->CallMethod("Stop"));
  EXPECT_EQ(play->GameStatus(), GameState::Playing);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(Plays("swish1"), 1);
}

TEST_F(PreTutorialTest, ClosingItDuringPlayAsksForTheTutorial) {
  // Shown directly instead of through OpenLevel, so the play state is not PreTutorial when the
  // panel closes. Stop then leads to Tutorial, not to Playing.
  panel->SetActive(true);
  engine.Step();
  panel->GetComponent<PreTutorial>()->Stop();
  EXPECT_EQ(play->GameStatus(), GameState::Tutorial);
}

TEST_F(PreTutorialTest, AModeWithoutAPictureLeavesTheImageAlone) {
  // Two pictures cover the first two modes and leave Animals without one.
  panel->GetComponent<PreTutorial>()->pictures.resize(2);
  // A marker value: if it is still there afterwards, the panel wrote nothing to the image.
  image->sprite = "blank";
  OpenLevel(ModeGame::Animals);
  EXPECT_EQ(image->sprite, "blank");
  EXPECT_EQ(Plays("swish0"), 1) << "the panel still shows";
}

TEST_F(PreTutorialTest, WorksWithoutAnImageOrAPlayState) {
  // Removes the play state for good, so the fixture's play pointer must not be used after this.
  // The bare object has no image either, yet Stop still has to hide it.
  platform::DestroyImmediate(&play->gameObject());
  GameObject* bare = GameObject::Create("Bare");
  auto* tutorial = bare->AddComponent<PreTutorial>();
  engine.Step();
  tutorial->Stop();
  EXPECT_FALSE(bare->activeSelf());
}

}  // namespace
