// Lives come back while the game is closed, on the title screen, in a level
// and in the background: the real scenes on a set clock.
#include <gtest/gtest.h>

#include <string>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "progress/InitScript.h"
#include "scenes/SceneFlowFixture.h"

using InitScriptName::InitScript;
using platform::Clock;
using platform::Prefs;

namespace {

const platform::DateTime kLeft{2026, 11, 3, 18, 0, 0};
// The frames between two clock settings tick the countdown too.
constexpr float kFrameSlack = 5;

class LivesAwayTest : public SceneFlowFixture {
 protected:
  void SetUp() override {
    SceneFlowFixture::SetUp();
    Clock::SetFixedNow(kLeft);
  }
  void TearDown() override {
    Clock::SetFixedNow(std::nullopt);
    SceneFlowFixture::TearDown();
  }
  // The store as a run that ended at kLeft left it: 2 of 5 lives, 300 s to the next.
  void LeftWithTwoLives() {
    Prefs::SetInt(InitScript::Keys::Lauched, 1);
    Prefs::SetInt(InitScript::Keys::Lifes, 2);
    Prefs::SetFloat(InitScript::Keys::RestLifeTimer, 300);
    Prefs::SetString(InitScript::Keys::DateOfExit, Clock::Format(kLeft));
    Prefs::Save();
  }
  void SecondsLater(double seconds) {
    now_ = Clock::AddSeconds(now_, seconds);
    Clock::SetFixedNow(now_);
  }
  void PlayFromTheTitle() {
    Tap("PlayMain");
    ASSERT_TRUE(RunUntilScene("map"));
    engine().RunFrames(2);
  }
  // The level's pause panel, its "Menu" button and Leave: the title screen.
  void LeaveLevelThroughTheMenu() {
    Tap("Pause");
    LetPanelOpen();
    Tap("Quit");
    LetPanelOpen();
    Tap("Leave");
    ASSERT_TRUE(RunUntilScene("menu"));
    engine().RunFrames(2);
  }
  void ExpectLives(int lives, float timerLeft) {
    EXPECT_EQ(InitScript::Lifes, lives);
    EXPECT_EQ(Prefs::GetInt(InitScript::Keys::Lifes), lives);
    if (lives < InitScript::CapOfLife) {
      EXPECT_NEAR(InitScript::RestLifeTimer, timerLeft, kFrameSlack);
    }
  }

  platform::DateTime now_ = kLeft;
};

TEST_F(LivesAwayTest, TheTimeTheGameWasClosedCountsWhenItStartsOnTheTitle) {
  struct Case {
    const char* name;
    double away;
    int lives;
    float timerLeft;
  };
  const Case cases[] = {
      {"200 s of a 300 s wait", 200, 2, 100},
      {"400 s: one life, 100 s into the next", 400, 3, 800},
      {"2000 s: two lives, 100 s left of the third", 2000, 4, 100},
      {"2701 s: every life", 2701, 5, 0},
      {"the clock set back an hour counts as no time", -3600, 2, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine_.reset();  // the last run's saves are in before the store is set
    now_ = kLeft;
    Clock::SetFixedNow(kLeft);
    LeftWithTwoLives();
    SecondsLater(c.away);
    StartGame("menu");
    PlayFromTheTitle();
    ExpectLives(c.lives, c.timerLeft);
  }
}

TEST_F(LivesAwayTest, TimeOnTheTitleScreenCounts) {
  LeftWithTwoLives();
  StartGame("menu");
  SecondsLater(600);
  PlayFromTheTitle();
  ExpectLives(3, 600);
}

TEST_F(LivesAwayTest, TimeInALevelLeftThroughItsPauseMenuCounts) {
  LeftWithTwoLives();
  StartGame("map");
  PlayIntoLevel(1);
  ASSERT_EQ(InitScript::Lifes, 1);
  SecondsLater(600);
  LeaveLevelThroughTheMenu();
  PlayFromTheTitle();
  // 300 s then 300 s of the next period: one life back.
  ExpectLives(2, 600);
}

TEST_F(LivesAwayTest, TimeInALevelAndInTheBackgroundBothCount) {
  LeftWithTwoLives();
  StartGame("map");
  PlayIntoLevel(1);
  SecondsLater(600);
  engine().SetApplicationPaused(true);
  SecondsLater(10);
  engine().SetApplicationPaused(false);
  engine().RunFrames(2);
  LeaveLevelThroughTheMenu();
  PlayFromTheTitle();
  ExpectLives(2, 590);
}

}  // namespace
