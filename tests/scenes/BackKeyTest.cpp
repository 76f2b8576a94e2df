// The back key, as a new player presses it: it closes the panel on top
// first, a level that has cost a life asks once before it is left, and a
// shop opened from a panel takes that panel's place until it closes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/AdSimulation.h"
#include "ads/TestAdPanel.h"
#include "menus/WinCountdownSkip.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "play/GamePlay.h"
#include "play/mainscript.h"
#include "progress/InitScript.h"
#include "scenes/SceneFlowFixture.h"
#include "sim/SimField.h"

using InitScriptName::InitScript;
using platform::Prefs;

namespace {

// Level 3: one move, and no shot at its far left corner clears anything.
constexpr const char* kOneMoveLevel =
    "MODE 0\n"
    "SIZE 11/2\n"
    "LIMIT 0/1\n"
    "COLOR LIMIT 2\n"
    "STARS 10/20/30\n"
    "1 1 2 2 1 1 2 2 1 1 2\n"
    "2 2 1 1 2 2 1 1 2 2 1\n";

const Shot kNoClearShot = Shot::AtCell(2, 0);
// Level 1's blue run.
const Shot kWinningShot = Shot::AtCell(1, 2);

class BackKeyTest : public SceneFlowFixture {
 protected:
  void SetUp() override {
    SceneFlowFixture::SetUp();
    WriteLevel(3, kOneMoveLevel);
    // Levels 1 and 2 won: level 3 is open on the map.
    Prefs::SetInt(InitScript::ScoreKey(1), 10);
    Prefs::SetInt(InitScript::ScoreKey(2), 10);
  }
  GameState State() { return GamePlay::Instance->GameStatus(); }
  void Shoot(const Shot& shot) {
    SimField field(engine());
    const auto aim = field.AimPoint(shot);
    ASSERT_TRUE(aim);
    backend.PressAtWorld(*aim);
    engine().Step();
    backend.ReleaseAtWorld(*aim);
  }
  void RunOutOfMoves() {
    Shoot(kNoClearShot);
    ASSERT_TRUE(RunUntil([&] { return Shown("MenuPreGameOver"); }));
    LetPanelOpen();
  }
};

struct PanelCase {
  const char* name;
  const char* scene;
  // Opens the panel from the scene as the player would.
  std::function<void()> open;
  const char* panel;
  // Shown after the back key, if anything.
  const char* then;
};

TEST_F(BackKeyTest, TheBackKeyClosesThePanelOnTopAndStaysInTheScene) {
  const std::vector<PanelCase> cases = {
      {"the map's level panel", "map", [this] { Tap("Level1"); }, "MenuPlay", nullptr},
      {"the map's gem shop", "map", [this] { Tap("GemsPlate"); }, "GemsShop", nullptr},
      {"the map's settings", "map", [this] { Tap("SettingsButton"); }, "Settings", nullptr},
      {"the title's help", "menu", [this] { Tap("Help"); }, "Tutorial", nullptr},
      {"the map's help", "map", [this] { Tap("Help"); }, "Tutorial", nullptr},
      {"a level's pause panel", "game", [this] { Tap("Pause"); }, "MenuPause", nullptr},
      {"a level's boost shop", "game", [this] { Tap("FireBallBoostButton"); }, "BoostShop",
       nullptr},
      {"the out-of-moves offer gives the lost panel", "game", [this] { RunOutOfMoves(); },
       "MenuPreGameOver", "MenuGameOver"},
  };
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(c.name);
    const bool inLevel = std::string(c.scene) == "game";
    StartGame(inLevel ? "map" : c.scene);
    if (inLevel) PlayIntoLevel(3);
    const int lives = InitScript::Lifes;
    c.open();
    LetPanelOpen();
    ASSERT_TRUE(Shown(c.panel));

    PressBack();
    EXPECT_EQ(Scene(), c.scene);
    EXPECT_FALSE(Shown(c.panel));
    if (c.then) {
      EXPECT_TRUE(Shown(c.then));
    }
    EXPECT_FALSE(Shown("moreGames")) << "nothing else opens over the scene";
    EXPECT_FALSE(Shown("LeaveLevel"));
    EXPECT_EQ(InitScript::Lifes, lives);
    if (inLevel && !c.then) {
      engine().RunFrames(60);
      EXPECT_EQ(State(), GameState::Playing) << "the level goes on";
    }
  }
}

TEST_F(BackKeyTest, ALevelThatCostALifeAsksOnceBeforeItIsLeft) {
  StartGame("map");
  PlayIntoLevel(1);
  PressBack();
  LetPanelOpen();
  ASSERT_TRUE(Shown("LeaveLevel"));
  EXPECT_EQ(Scene(), "game");
  EXPECT_EQ(State(), GameState::Pause) << "the level waits for the answer";

  // Back again is Stay: the level goes on.
  PressBack();
  EXPECT_FALSE(Shown("LeaveLevel"));
  engine().RunFrames(60);
  EXPECT_EQ(State(), GameState::Playing);

  PressBack();
  LetPanelOpen();
  Tap("Leave");
  ASSERT_TRUE(RunUntilScene("map"));
}

TEST_F(BackKeyTest, ThePauseMenusLeaveAsksTooAndStayGoesBackToThePause) {
  StartGame("map");
  PlayIntoLevel(1);
  Tap("Pause");
  LetPanelOpen();
  Tap("Quit");
  LetPanelOpen();
  ASSERT_TRUE(Shown("LeaveLevel"));
  EXPECT_FALSE(Shown("MenuPause")) << "one card at a time";
  Tap("Stay");
  LetPanelOpen();
  EXPECT_TRUE(Shown("MenuPause"));
  Tap("Quit");
  LetPanelOpen();
  Tap("Leave");
  ASSERT_TRUE(RunUntilScene("menu"));
}

// No lives and no gems: the level panel's Play opens the life shop in its
// place, its offer the gem shop; the back key unwinds them one by one.
TEST_F(BackKeyTest, ShopsOpenedFromAPanelTakeItsPlaceAndTheBackKeyUnwindsThem) {
  Prefs::SetInt(InitScript::Keys::Lauched, 1);
  Prefs::SetInt(InitScript::Keys::Lifes, 0);
  Prefs::SetInt(InitScript::Keys::Gems, 3);
  StartGame("map");
  Tap("Level1");
  LetPanelOpen();
  Tap("Play");
  LetPanelOpen();
  EXPECT_TRUE(Shown("LiveShop"));
  EXPECT_FALSE(Shown("MenuPlay"));
  Tap("Refill");
  LetPanelOpen();
  EXPECT_TRUE(Shown("GemsShop"));
  EXPECT_FALSE(Shown("LiveShop"));
  platform::GameObject* line = engine().Find("ShortOfGems");
  ASSERT_NE(line, nullptr) << "the gem shop says why it opened";
  EXPECT_EQ(line->GetComponent<platform::Text>()->text(), "You need 10 gems, you have 3.");

  const std::vector<std::string> unwound = {"LiveShop", "MenuPlay", ""};
  for (const std::string& next : unwound) {
    PressBack();
    LetPanelOpen();
    EXPECT_EQ(Scene(), "map");
    if (!next.empty()) {
      EXPECT_TRUE(Shown(next)) << next;
    }
  }
  EXPECT_FALSE(Shown("MenuPlay"));
  EXPECT_FALSE(Shown("GemsShop"));
  PressBack();
  EXPECT_TRUE(RunUntilScene("menu"));
}

// The moments of a level between the last shot and its panel: the key
// brings the panel they lead to, never the map under them.
struct MomentCase {
  const char* name;
  int level;
  Shot shot;
  std::function<bool()> moment;
  // Shown after the back key.
  const char* then;
  // Hidden after it.
  const char* gone;
};

TEST_F(BackKeyTest, BetweenTheLastShotAndItsPanelTheKeyBringsThePanel) {
  const std::vector<MomentCase> cases = {
      {"the out-of-moves banner gives the continue offer", 3, kNoClearShot,
       [this] { return Shown("OutOfMoves"); }, "MenuPreGameOver", "OutOfMoves"},
      {"the bonus phase of a won level gives the won panel", 1, kWinningShot,
       [] { return WinCountdownSkip::CountingDown(); }, "MenuComplete", "LevelCleared"},
  };
  for (const MomentCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartGame("map");
    PlayIntoLevel(c.level);
    Shoot(c.shot);
    ASSERT_TRUE(RunUntil(c.moment));

    PressBack();
    EXPECT_EQ(Scene(), "game");
    EXPECT_TRUE(Shown(c.then));
    EXPECT_FALSE(Shown(c.gone));
    EXPECT_FALSE(Shown("LeaveLevel"));
    LetPanelOpen();
    EXPECT_TRUE(Shown(c.then)) << "and it stays";
  }
  // The won level's result is the whole sequence's, stored.
  EXPECT_EQ(Prefs::GetInt(InitScript::ScoreKey(1)), mainscript::Score());
}

// The card that says no video can be shown is on top of whatever it covers.
TEST_F(BackKeyTest, TheBackKeyClosesTheNoVideoNoticeFirstOnEveryScreen) {
  for (const char* scene : {"menu", "map", "game"}) {
    SCOPED_TRACE(scene);
    const bool inLevel = std::string(scene) == "game";
    StartGame(inLevel ? "map" : scene);
    if (inLevel) PlayIntoLevel(1);
    InitScript::Instance->InternetProblem();
    ASSERT_TRUE(Shown("InternetProblem"));

    PressBack();
    EXPECT_EQ(Scene(), scene);
    EXPECT_FALSE(Shown("InternetProblem"));
    EXPECT_FALSE(Shown("moreGames"));
    EXPECT_FALSE(Shown("LeaveLevel"));
  }
}

// The start card is drawn over every panel: the key closes it as its button
// does, then the level's help page, and only then asks to leave, so the
// question is never drawn under the card.
TEST_F(BackKeyTest, ALevelsStartCardAndHelpPageCloseBeforeTheLeaveQuestion) {
  StartGame("map");
  Tap("Level1");
  LetPanelOpen();
  Tap("Play");
  ASSERT_TRUE(RunUntilScene("game"));
  SimField field(engine());
  ASSERT_TRUE(RunUntil([&] { return field.PictureShown(); }));

  PressBack();
  LetPanelOpen();
  EXPECT_FALSE(field.PictureShown());
  EXPECT_TRUE(Shown("Tutorial"));
  EXPECT_FALSE(Shown("LeaveLevel"));

  PressBack();
  LetPanelOpen();
  EXPECT_FALSE(Shown("Tutorial"));
  EXPECT_FALSE(Shown("LeaveLevel"));
  EXPECT_TRUE(RunUntil([&] { return field.ReadyBall() != nullptr; })) << "the level plays";
  EXPECT_EQ(State(), GameState::Playing);

  PressBack();
  LetPanelOpen();
  EXPECT_TRUE(Shown("LeaveLevel"));
  EXPECT_EQ(Scene(), "game");
}

// A full-screen ad over a panel has the key first: one press closes the ad
// (a video is skipped), the next the panel, and the scene stays.
TEST_F(BackKeyTest, AnAdOverAPanelTakesOnePressAndThePanelTheNext) {
  AdSimulation::drawPanels = true;
  StartGame("map");
  ASSERT_TRUE(RunUntil([] { return TestAdPanel::showing() == 0; })) << "the start's splash";
  Tap("SettingsButton");
  engine().RunFrames(3);
  ASSERT_TRUE(Shown("Settings"));
  ASSERT_EQ(TestAdPanel::showing(), 1) << "the settings ask for an interstitial";

  PressBack();
  EXPECT_EQ(TestAdPanel::showing(), 0);
  EXPECT_TRUE(Shown("Settings"));
  PressBack();
  EXPECT_FALSE(Shown("Settings"));
  EXPECT_EQ(Scene(), "map");
}

}  // namespace
