// The field controller's frame: the settled-shot hand-over, the grid lift
// guard and its own sound.
#include "levels/creatorBall.h"
#include "platform/AudioSource.h"
#include "play/GameSceneFixture.h"

namespace {

struct HandOverCase {
  const char* name;
  GameState state;
  bool resolvedAtOnce;
};

class SettledShotTest : public GameSceneFixture,
                        public ::testing::WithParamInterface<HandOverCase> {};

// The level allows 10 moves and one settled shot costs one. In Pause the first frame leaves 10 and
// the shot waits; the switch to Playing then brings it to 9.
TEST_P(SettledShotTest, ASettledShotCostsAMoveOnlyWhilePlayGoesOn) {
  const HandOverCase& c = GetParam();
  LoadLevel();
  StartPlaying();
  SetState(c.state);
  platform::GameObject* shot = platform::GameObject::Create("ball_settled");
  // The slot where a settled shot waits for the controller, which empties it on taking the shot.
  Field().checkBall = shot;
  engine.Step();

  EXPECT_EQ(Field().checkBall == nullptr, c.resolvedAtOnce);
  EXPECT_EQ(LevelData::LimitAmount(), c.resolvedAtOnce ? 9 : 10);

  // A shot that waited is resolved on the first frame of play, and only once.
  SetState(GameState::Playing);
  engine.Step();
  // If the slot were not emptied, this second frame would charge another move and leave 8.
  engine.Step();
  EXPECT_EQ(Field().checkBall, nullptr);
  EXPECT_EQ(LevelData::LimitAmount(), 9);
}

INSTANTIATE_TEST_SUITE_P(
    States, SettledShotTest,
    ::testing::Values(HandOverCase{"Playing", GameState::Playing, true},
                      HandOverCase{"WaitForChicken", GameState::WaitForChicken, true},
                      HandOverCase{"Pause", GameState::Pause, false},
                      HandOverCase{"PreTutorial", GameState::PreTutorial, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

class FieldControllerTest : public GameSceneFixture {};

// One lift raises the grid by 0.5 and adds one row. Were the three calls all obeyed, the grid
// would end 1.5 higher with three more rows.
TEST_F(FieldControllerTest, LiftingTheGridWhileItMovesDoesNothing) {
  LoadLevel();
  StartPlaying();
  platform::GameObject* meshes = Find("-Meshes");
  const float startY = meshes->transform().position().y;
  const int startRow = creatorBall::Instance->lastRow;

  Field().dropUp();
  Field().dropUp();
  RunSeconds(0.1f);
  // Comes in mid-lift, unlike the second call, which comes before any frame has run.
  Field().dropUp();
  RunSeconds(0.4f);

  EXPECT_NEAR(meshes->transform().position().y, startY + 0.5f, 1e-4f);
  EXPECT_EQ(creatorBall::Instance->lastRow, startRow + 1);
  EXPECT_FALSE(Field().dropingDown) << "the lift's end frees the grid again";

  Field().dropUp();
  RunSeconds(0.4f);
  EXPECT_NEAR(meshes->transform().position().y, startY + 1.0f, 1e-4f);
}

TEST_F(FieldControllerTest, NoSoundKeepsTheControllersOwnSourceSilent) {
  platform::Prefs::SetInt("noSound", 1);
  LoadLevel();
  auto* source = Find("Main Camera")->GetComponent<platform::AudioSource>();
  engine.Step();
  // Turned up by hand after a frame has passed, so the silence must come from the next frame and
  // not from start-up.
  source->SetVolume(1);
  engine.Step();
  EXPECT_EQ(source->volume, 0);
}

}  // namespace
