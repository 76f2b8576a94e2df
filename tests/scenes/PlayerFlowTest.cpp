// The whole way a player goes, through the real scenes in the headless
// engine: title, map, level panel, a won level, the map again, a restart.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "GameFolders.h"
#include "menus/AnimationManager.h"
#include "menus/WinCountdownSkip.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/InputTape.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "platform/headless/HeadlessBackend.h"
#include "play/mainscript.h"
#include "progress/InitScript.h"
#include "scenes/ClassWideState.h"
#include "scenes/SceneFlowFixture.h"
#include "scenes/Scenes.h"
#include "sim/SimField.h"
#include "support/TempFolder.h"

using InitScriptName::InitScript;
using platform::GameObject;
using platform::Prefs;
namespace fs = std::filesystem;

namespace {

// Plays level 1 with one known shot and follows the result through the won panel, the map, the
// next level and a restart. The same win is then repeated with a tap that skips the ending, and
// again from a recorded tape, and both must reach the same score. Such pairs of runs are
// comparable because each starts from a copy of the same store and StartGame seeds the random
// numbers alike. The tape tests at the end need no scenes: they pin down when frames are streamed,
// the written text and the errors for bad input.
const Shot kWinningShot = Shot::AtCell(1, 2);

class PlayerFlowTest : public SceneFlowFixture {
 protected:
  // Plays level 1 from the map's level panel to its won panel; with
  // `tapDuringWin`, taps the screen as soon as the win begins.
  void WinLevelOne(bool tapDuringWin = false) {
    // Returns with the first ball in the catapult, so the shot can be aimed straight away.
    PlayIntoLevel(1);
    SimField field(engine());
    const auto aim = field.AimPoint(kWinningShot);
    ASSERT_TRUE(aim);
    // Pressing and releasing at the same point in two frames fires the ball there.
    backend.PressAtWorld(*aim);
    engine().Step();
    backend.ReleaseAtWorld(*aim);
    if (tapDuringWin) {
      // The tap has to come after the countdown has begun, since it is the countdown that it cuts
      // short.
      ASSERT_TRUE(RunUntil([] { return WinCountdownSkip::CountingDown(); }));
      const int64_t tappedAt = engine().frameCount();
      // The middle of the 450 by 800 screen.
      backend.PressAt({225, 400});
      engine().Step();
      backend.ReleaseAt({225, 400});
      engine().Step();
      EXPECT_EQ(field.ShownEndPanel(), std::string("MenuComplete"));
      // Only two Steps are called after the tap, so a count above 2 means that the engine ran
      // further frames inside them. That is how the skipped part of the win is measured.
      framesSkipped = engine().frameCount() - tappedAt;
    }
    ASSERT_TRUE(RunUntil([&] { return field.ShownEndPanel() == std::string("MenuComplete"); }));
  }
  // Stays 0 unless WinLevelOne was asked to tap.
  int64_t framesSkipped = 0;

  // Level 1 shows its stars and level 2 is open on the map.
  void ExpectMapAfterTheWin(int stars) {
    ASSERT_EQ(engine().activeSceneName(), "map");
    GameObject* one = engine().Find("Level1");
    GameObject* two = engine().Find("Level2");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    // With 2 stars, Star1 and Star2 must be on and Star3 off.
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(one->transform().Find("Star" + std::to_string(i))->gameObject().activeSelf(),
                i <= stars)
          << "star " << i;
    }
    EXPECT_FALSE(two->transform().Find("Lock")->gameObject().activeSelf());
    EXPECT_EQ(two->transform().Find("Label")->gameObject().GetComponent<platform::Text>()->text(),
              "2");
  }
};

TEST_F(PlayerFlowTest, FromTheTitleThroughAWonLevelBackToTheMapAndAfterARestart) {
  StartGame("menu", backend);
  Tap("PlayMain");
  ASSERT_TRUE(RunUntil([this] { return engine().activeSceneName() == "map"; }));
  engine().RunFrames(2);
  // Level 2 starts out locked, so finding it open later is the work of the win.
  EXPECT_TRUE(engine().Find("Level2")->transform().Find("Lock")->gameObject().activeSelf());

  WinLevelOne();
  // Read while the level is still loaded, since the map is checked after the scene has changed.
  const int stars = mainscript::Instance->stars;
  ASSERT_GT(stars, 0);
  // The start cost a life and the win gave it back.
  EXPECT_EQ(Prefs::GetInt(InitScript::Keys::Lifes), InitScript::CapOfLife);
  LetPanelOpen();
  engine().RunFrames(120);
  Tap("Map");
  ASSERT_TRUE(RunUntil([this] { return engine().activeSceneName() == "map"; }));
  engine().RunFrames(2);
  ExpectMapAfterTheWin(stars);

  // The store is read from its file again and a new engine is built, so the stars and the open
  // level must have been saved.
  Prefs::Close();
  Prefs::Open(dir_ / "progress.db");
  StartGame("map", backend);
  ExpectMapAfterTheWin(stars);
}

TEST_F(PlayerFlowTest, TheWonPanelsNextButtonStartsTheNextLevelForALife) {
  StartGame("map", backend);
  WinLevelOne();
  LetPanelOpen();
  Tap("NextLevel");
  // The instance is checked for null first, because it may be missing while one level gives way to
  // the next.
  ASSERT_TRUE(
      RunUntil([] { return mainscript::Instance && mainscript::Instance->currentLevel == 2; }));
  EXPECT_EQ(Prefs::GetInt(InitScript::Keys::OpenLevel), 2);
  // Level 1 cost a life and winning returned it, so only the start of level 2 is missing from the
  // cap.
  EXPECT_EQ(Prefs::GetInt(InitScript::Keys::Lifes), InitScript::CapOfLife - 1);
}

TEST_F(PlayerFlowTest, ATapDuringTheWinFinishesItAtOnceWithTheSameScore) {
  // Kept from before the first run, so the second can start without the stars, score and lives of
  // the first.
  fs::copy_file(dir_ / "progress.db", dir_ / "fresh.db");
  StartGame("map", backend);
  WinLevelOne();
  const int waited = mainscript::Score();
  const int stars = mainscript::Instance->stars;

  // The engine goes first, so that its last saves reach the store before it is closed and its file
  // replaced.
  engine_.reset();
  Prefs::Close();
  fs::copy_file(dir_ / "fresh.db", dir_ / "progress.db", fs::copy_options::overwrite_existing);
  Prefs::Open(dir_ / "progress.db");
  StartGame("map", backend);
  WinLevelOne(true);
  // Two plain steps would count 2. More than 60 shows that the rest of the win was played through
  // within them and not dropped, which is why the score can match.
  EXPECT_GT(framesSkipped, 60) << "the sequence takes seconds when nobody taps";
  EXPECT_EQ(mainscript::Score(), waited);
  EXPECT_EQ(mainscript::Instance->stars, stars);
  EXPECT_EQ(Prefs::GetInt(InitScript::ScoreKey(1)), waited);
  // The panel shows the result as soon as it has grown in: no count-up after the tap.
  LetPanelOpen();
  GameObject* won = engine().Find("MenuComplete");
  EXPECT_FALSE(won->GetComponent<AnimationManager>()->countingUp());
  for (int i = 1; i <= stars; ++i) {
    EXPECT_TRUE(won->transform().Find("Image/Star" + std::to_string(i))->gameObject().activeSelf());
  }
  EXPECT_EQ(
      won->transform().Find("Image/Scores")->gameObject().GetComponent<platform::Text>()->text(),
      std::to_string(waited));
}

// A session recorded frame by frame plays back to the same game.
TEST_F(PlayerFlowTest, ARecordedSessionReplaysToTheSameGame) {
  fs::copy_file(dir_ / "progress.db", dir_ / "fresh.db");
  // The recorder wraps the fixture's backend: taps still go to that backend, and the recorder
  // notes what the engine receives in each frame.
  platform::RecordingBackend recorder(backend, std::string(game_folders::kTapeHeader));
  StartGame("map", recorder);
  WinLevelOne();
  const int score = mainscript::Score();
  // The replay is stepped to this same frame count, so both runs are compared at the same moment.
  const int64_t frames = engine().frameCount();
  std::stringstream tape;
  recorder.tape().Write(tape);

  engine_.reset();
  Prefs::Close();
  fs::copy_file(dir_ / "fresh.db", dir_ / "progress.db", fs::copy_options::overwrite_existing);
  Prefs::Open(dir_ / "progress.db");
  std::string error;
  std::optional<platform::InputTape> read =
      platform::InputTape::Read(tape, game_folders::kTapeHeader, error);
  ASSERT_TRUE(read) << error;
  // Nothing presses on this backend, so all input in the second run comes from the tape.
  platform::HeadlessBackend quiet{450, 800};
  platform::ReplayBackend replay(quiet, std::move(*read));
  StartGame("map", replay);
  while (engine().frameCount() < frames) engine().Step();
  SimField field(engine());
  EXPECT_EQ(field.ShownEndPanel(), std::string("MenuComplete"));
  EXPECT_EQ(mainscript::Score(), score);
}

TEST(InputTapeTest, AStreamedTapeHoldsEveryFrameAsItEnds) {
  platform::HeadlessBackend backend;
  std::stringstream streamed;
  platform::RecordingBackend recorder(backend, std::string(game_folders::kTapeHeader), &streamed,
                                      42u);
  platform::Engine engine(recorder);
  engine.RunFrames(3);
  backend.PressAt({10, 20});
  engine.RunFrames(2);
  // What a game that broke off now leaves: all but the frame under way.
  std::string error;
  std::istringstream sofar(streamed.str());
  const auto partial = platform::InputTape::Read(sofar, game_folders::kTapeHeader, error);
  ASSERT_TRUE(partial) << error;
  // Five frames have run, but a frame is written out only once it has ended, so the fifth is not
  // there yet. Flush below adds it.
  EXPECT_EQ(partial->frames.size(), 4u);
  EXPECT_EQ(partial->seed, 42u);
  recorder.Flush();
  std::stringstream whole;
  recorder.tape().Write(whole);
  EXPECT_EQ(streamed.str(), whole.str());
  // The press came after three frames, so it belongs to the fourth, at index 3.
  EXPECT_EQ(recorder.tape().frames[3].events.size(), 1u);
}

// Tapes recorded by earlier builds must still replay: the text stays as it was.
constexpr const char* kRecordedTape =
    "popsling-tape 1\n"
    "S 42\n"
    "F 0.016666666666666666\n"
    "E down 10.5 20 0\n"
    "E keyup 0 0 1\n"
    "F 0.02\n";

TEST(InputTapeTest, ATapeIsWrittenAndReadInItsLastingForm) {
  platform::InputTape tape;
  tape.header = game_folders::kTapeHeader;
  tape.seed = 42;
  // The expected text spells 1/60 with enough digits to read back as the same double. Fields an
  // event does not use are written as 0, and the Back key as 1, so renumbering the keys would
  // break stored tapes.
  tape.frames.push_back({1.0 / 60,
                         {{platform::InputEvent::Kind::PointerDown, {10.5f, 20}, {}},
                          {platform::InputEvent::Kind::KeyUp, {}, platform::KeyCode::Back}}});
  tape.frames.push_back({0.02, {}});
  std::ostringstream written;
  tape.Write(written);
  EXPECT_EQ(written.str(), kRecordedTape);

  std::istringstream recorded(kRecordedTape);
  std::string error;
  const std::optional<platform::InputTape> read =
      platform::InputTape::Read(recorded, game_folders::kTapeHeader, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->seed, 42u);
  ASSERT_EQ(read->frames.size(), 2u);
  EXPECT_DOUBLE_EQ(read->frames[0].seconds, 1.0 / 60);
  ASSERT_EQ(read->frames[0].events.size(), 2u);
  EXPECT_EQ(read->frames[0].events[1].key, platform::KeyCode::Back);
  EXPECT_FLOAT_EQ(read->frames[0].events[0].screen.x, 10.5f);
}

TEST(InputTapeTest, AMalformedTapeNamesItsLine) {
  struct Case {
    const char* name;
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"no header", "F 0.016\n", "line 1"},
      {"another game's tape", "othergame-tape 1\nF 0.016\n", "line 1"},
      {"a later version", "popsling-tape 2\nF 0.016\n", "line 1"},
      {"event before any frame", "popsling-tape 1\nE down 1 2 0\n", "line 2"},
      {"unknown kind", "popsling-tape 1\nF 0.016\nE wiggle 1 2 0\n", "line 3"},
      {"key out of range", "popsling-tape 1\nF 0.016\nE keydown 0 0 99\n", "line 3"},
      {"negative frame", "popsling-tape 1\nF -1\n", "line 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(c.text);
    std::string error;
    EXPECT_FALSE(platform::InputTape::Read(in, game_folders::kTapeHeader, error));
    // Looks for the line number within the message, which leaves the rest of its wording free to
    // change.
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

}  // namespace
