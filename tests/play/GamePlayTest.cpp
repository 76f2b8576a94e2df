// The level state machine: transition rules, the resume delay, the debug keys
// and the end-of-level conditions, on the real "game" scene.
#include "platform/Button.h"
#include "platform/Input.h"
#include "play/GameSceneFixture.h"
#include "progress/InitScript.h"

namespace {

// Exercises the state machine behind SetState and State on a loaded level. Some tests request a
// state and read back the one the game settled on, which can differ from the request. Others press
// debug keys, or set the targets, moves and shot slot by hand, and let the next frames decide.
// StartPlaying or RunUntilPreTutorial comes first, because the opening sequence has its own states
// to pass through.
class LevelStateTest : public GameSceneFixture {};

struct TutorialCase {
  const char* name;
  GameState from;
  GameState expected;
};

class TutorialRequestTest : public GameSceneFixture,
                            public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(TutorialRequestTest, TutorialRequestMeansPlayUnlessAlreadyPlaying) {
  LoadLevel();
  RunUntilPreTutorial();
  SetState(GetParam().from);
  // The request depends on the state it comes from: Playing becomes Tutorial, while PreTutorial
  // and Pause go to Playing.
  SetState(GameState::Tutorial);
  EXPECT_EQ(State(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    FromEachState, TutorialRequestTest,
    ::testing::Values(TutorialCase{"PreTutorial", GameState::PreTutorial, GameState::Playing},
                      TutorialCase{"Playing", GameState::Playing, GameState::Tutorial},
                      TutorialCase{"Pause", GameState::Pause, GameState::Playing}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct OpeningCase {
  const char* name;
  std::string_view level;
};

class OpeningTest : public GameSceneFixture, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(OpeningTest, EveryLevelOpensOnThePicturePanelAndItsButtonStartsPlay) {
  LoadLevel(GetParam().level);
  engine.Step();
  // One frame in, the opening is still running in both modes, so a level that started play by
  // itself would be caught here.
  EXPECT_NE(State(), GameState::Playing) << "the field is frozen until the panel closes";
  RunUntilPreTutorial();
  ASSERT_EQ(State(), GameState::PreTutorial);
  ASSERT_TRUE(CanvasChildShown("PreTutorial"));

  platform::Transform* close = CanvasChild("PreTutorial")->transform().Find("Close");
  ASSERT_NE(close, nullptr);
  // The click acts at once: the state and the panel are read with no frame in between.
  close->gameObject().GetComponent<platform::Button>()->Click();

  EXPECT_EQ(State(), GameState::Playing);
  EXPECT_FALSE(CanvasChildShown("PreTutorial"));
}

// A turning level skips the opening scroll and asks for the panel at once.
INSTANTIATE_TEST_SUITE_P(Modes, OpeningTest,
                         ::testing::Values(OpeningCase{"Vertical", kSmallLevel},
                                           OpeningCase{"Rounded", kSmallWheel}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Requests at 0 and 0.5 seconds fall due at 1.0 and 1.5. The look at 1.1 finds the first one done,
// and the pause made then is ended by the second before the look at 1.6. If a new request replaced
// the old one, the first look would fail.
TEST_F(LevelStateTest, EachResumeRequestRunsItsOwnDelayToPlaying) {
  LoadLevel();
  StartPlaying();
  SetState(GameState::WaitAfterClose);
  RunSeconds(0.5f);
  SetState(GameState::WaitAfterClose);
  RunSeconds(0.6f);
  ASSERT_EQ(State(), GameState::Playing) << "the first resume ends one second after its request";

  // Something pauses again; the second resume still ends it.
  SetState(GameState::Pause);
  RunSeconds(0.5f);
  EXPECT_EQ(State(), GameState::Playing);
}

TEST_F(LevelStateTest, TheWinSequenceRunsOncePerLevel) {
  engine.SetDevelopmentBuild(true);
  LoadLevel();
  StartPlaying();
  // A known start value, so that a second run of the win would show as 4 instead of 3.
  InitScriptName::InitScript::Lifes = 2;
  backend.PressKey(platform::KeyCode::W);
  // The key stays down over many frames, which must not start the sequence again either.
  RunSeconds(0.5f);
  backend.ReleaseKey(platform::KeyCode::W);
  // A menu pauses the won level, then the win is asked for again.
  SetState(GameState::Pause);
  // Re-entering Win from Pause is a real change of state, so the sequence needs its own guard
  // against a second run.
  SetState(GameState::Win);
  RunSeconds(0.5f);

  EXPECT_EQ(State(), GameState::Win);
  EXPECT_EQ(backend.sounds().CountOf("winSound"), 1);
  EXPECT_EQ(InitScriptName::InitScript::Lifes, 3) << "one life back, once";
  EXPECT_TRUE(CanvasChildShown("LevelCleared"));
}

struct DebugKeyCase {
  const char* name;
  bool developmentBuild;
  platform::KeyCode key;
  GameState expected;
  // Ten is the untouched limit. It also holds for the win key, since two frames are too short for
  // leftover moves to be spent.
  float movesAfter;
};

class DebugKeyTest : public GameSceneFixture, public ::testing::WithParamInterface<DebugKeyCase> {};

TEST_P(DebugKeyTest, DebugKeysActOnlyInADevelopmentBuild) {
  const DebugKeyCase& c = GetParam();
  engine.SetDevelopmentBuild(c.developmentBuild);
  LoadLevel();
  StartPlaying();
  backend.PressKey(c.key);
  engine.Step();
  // The second step lets the state follow from what the key changed in the first.
  engine.Step();
  EXPECT_EQ(State(), c.expected);
  EXPECT_EQ(LevelData::LimitAmount(), c.movesAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DebugKeyTest,
    ::testing::Values(
        DebugKeyCase{"WinInDevelopment", true, platform::KeyCode::W, GameState::Win, 10},
        DebugKeyCase{"LoseInDevelopment", true, platform::KeyCode::L, GameState::GameOver, 0},
        DebugKeyCase{"OneMoveInDevelopment", true, platform::KeyCode::M, GameState::Playing, 1},
        DebugKeyCase{"NoWinOnThePhone", false, platform::KeyCode::W, GameState::Playing, 10},
        DebugKeyCase{"NoLossOnThePhone", false, platform::KeyCode::L, GameState::Playing, 10}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct EndCase {
  const char* name;
  int targets;
  float moves;
  bool shotInFlight;
  GameState expected;
};

class EndOfLevelConditionTest : public GameSceneFixture,
                                public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndOfLevelConditionTest, TheFrameEndsTheLevelOnlyWhenItIsDecided) {
  const EndCase& c = GetParam();
  LoadLevel();
  StartPlaying();
  Field().TargetCounter = c.targets;
  LevelData::SetLimitAmount(c.moves);
  // Any object will do as the shot in flight: only its presence counts.
  platform::GameObject* flying = c.shotInFlight ? Find("Rabbit") : nullptr;
  // Also written when null, so a ball left in the slot cannot hold back the loss in the other
  // cases.
  Field().newBall = flying;
  engine.Step();
  EXPECT_EQ(State(), c.expected);
}

// Six targets win and five do not. The win is tested ahead of the loss, so six targets with no
// moves still win, and no moves lose only while the shot slot is empty.
INSTANTIATE_TEST_SUITE_P(
    Vertical, EndOfLevelConditionTest,
    ::testing::Values(EndCase{"SixTargetsWin", 6, 5, false, GameState::Win},
                      EndCase{"FiveTargetsPlayOn", 5, 5, false, GameState::Playing},
                      EndCase{"SixTargetsBeatNoMoves", 6, 0, false, GameState::Win},
                      EndCase{"NoMovesLose", 0, 0, false, GameState::GameOver},
                      EndCase{"NoMovesWhileAShotFliesPlayOn", 0, 0, true, GameState::Playing}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
