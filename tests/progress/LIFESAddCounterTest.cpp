// Lives coming back over time, as the store holds them across runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "platform/headless/HeadlessBackend.h"
#include "progress/InitScript.h"
#include "progress/LIFESAddCounter.h"
#include "scenes/ClassWideState.h"
#include "support/TempFolder.h"
#include "vocabulary/SceneNames.h"

using InitScriptName::InitScript;
using platform::Clock;
using platform::Prefs;

namespace {

// Each test starts its clock here, so every expected countdown is worked out from this moment and
// not from the time the tests run.
const platform::DateTime kNow{2026, 10, 25, 2, 30, 0};

// Runs the life counter against a real store in a temporary folder, with a fixed clock and a
// headless engine. A test writes what the last run left behind, then builds the store object and
// label, then calls the counter directly or steps frames. Lives, countdown and exit time are
// class-wide, so they outlast the objects that use them and are reset before and after each test.
class LIFESAddCounterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetClassWideState();
    folder_ = FreshTempFolder("popsling-lives");
    Prefs::Open(folder_ / "progress.db");
    Prefs::SetInt(InitScript::Keys::Lauched, 1);
    Clock::SetFixedNow(kNow);
    platform::SetLogSink([this](std::string_view line) { log.emplace_back(line); });
  }
  void TearDown() override {
    // The sink captures this fixture, so it has to go before the fixture does. The store is closed
    // before its folder is removed.
    platform::SetLogSink({});
    Clock::SetFixedNow(std::nullopt);
    Prefs::Close();
    RemoveTempFolder(folder_);
    ResetClassWideState();
  }

  // The store as the last run left it, `away` seconds ago.
  void LeftEarlier(int lives, float timer, double away) {
    // Call this before Open, so that the new objects find these values. A negative away puts the
    // exit time after kNow, as if the clock had been set back.
    Prefs::SetInt(InitScript::Keys::Lifes, lives);
    Prefs::SetFloat(InitScript::Keys::RestLifeTimer, timer);
    Prefs::SetString(InitScript::Keys::DateOfExit, Clock::Format(Clock::AddSeconds(kNow, -away)));
  }
  // The store and a countdown label, as the map builds them.
  LIFESAddCounter* Open() {
    platform::GameObject::Create("InitScript")->AddComponent<InitScript>();
    platform::GameObject* label = platform::GameObject::Create("LifeTimer");
    label->AddComponent<platform::Text>();
    return label->AddComponent<LIFESAddCounter>();
  }
  // Finds the label by name, so a label left over from an earlier case has to be destroyed first.
  std::string Label() { return engine.Find("LifeTimer")->GetComponent<platform::Text>()->text(); }

  std::filesystem::path folder_;
  platform::HeadlessBackend backend;
  // Built from backend, so it must stay declared after it: members are constructed in this order
  // and destroyed in reverse.
  platform::Engine engine{backend};
  std::vector<std::string> log;
};

TEST_F(LIFESAddCounterTest, TheTimeAwayIsCreditedOnReturn) {
  struct Case {
    const char* name;
    double away;
    bool counting;
    int lives;
    std::string shown;
  };
  // A full period is 900 s, and the first wait here is 300 s. Away 400 s: 300 s give the third
  // life and 100 s come off the next period, leaving 800 s, or 13:20. Away 2000 s: 300 + 900 s
  // give two lives, and the other 800 s leave 100 s. The three missing lives take 2100 s, so 2701
  // s reaches the cap of five.
  const Case cases[] = {
      {"200 s of a 300 s wait", 200, true, 2, "01:40"},
      {"400 s: one life and 100 s into the next period", 400, true, 3, "13:20"},
      {"2000 s: two lives and 100 s left of the third", 2000, true, 4, "01:40"},
      {"2701 s refills every life", 2701, false, 5, "FULL"},
      {"clock set back an hour: nothing changes", -3600, true, 2, "05:00"},
      {"clock set back a little: nothing changes", -5, true, 2, "05:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LeftEarlier(2, 300, c.away);
    LIFESAddCounter* counter = Open();
    // The result tells whether a countdown is still running; it is false once the lives are full.
    EXPECT_EQ(counter->CheckPassedTime(), c.counting);
    EXPECT_EQ(InitScript::Lifes, c.lives);
    EXPECT_EQ(Prefs::GetInt(InitScript::Keys::Lifes), c.lives);
    EXPECT_EQ(LIFESAddCounter::DisplayText(), c.shown);
    if (!c.counting) {
      EXPECT_FLOAT_EQ(InitScript::RestLifeTimer, 0);
    }
    platform::DestroyImmediate(engine.Find("InitScript"));
    platform::DestroyImmediate(engine.Find("LifeTimer"));
  }
}

TEST_F(LIFESAddCounterTest, AnUnreadableExitTimeCountsAsNowWithOneLogLine) {
  LeftEarlier(2, 300, 0);
  Prefs::SetString(InitScript::Keys::DateOfExit, "25.10.2026 02:30:00");
  LIFESAddCounter* counter = Open();
  // Drops whatever Open logged, so the count below covers CheckPassedTime alone.
  log.clear();
  EXPECT_TRUE(counter->CheckPassedTime());
  EXPECT_EQ(InitScript::Lifes, 2);
  EXPECT_EQ(LIFESAddCounter::DisplayText(), "05:00");
  EXPECT_EQ(log.size(), 1u);
  // The unreadable text is replaced by the current time, so the next check has a valid start.
  EXPECT_EQ(InitScript::DateOfExit, Clock::Format(kNow));
}

TEST_F(LIFESAddCounterTest, TheLabelCountsDownFrameByFrame) {
  // A stored countdown of 0 with lives missing starts a full period.
  LeftEarlier(3, 0, 0);
  Open();
  backend.SetFrameTime(0.1);
  engine.RunFrames(10);
  // A fresh period of 900 s, one second in.
  EXPECT_EQ(Label(), "14:59");
  EXPECT_EQ(InitScript::Lifes, 3);
}

TEST_F(LIFESAddCounterTest, TwoCountdownLabelsShownAtOnceStillCountOneSecondASecond) {
  LeftEarlier(3, 0, 0);
  Open();
  platform::GameObject* shopLabel = platform::GameObject::Create("LifeShopTimer");
  shopLabel->AddComponent<platform::Text>();
  shopLabel->AddComponent<LIFESAddCounter>();
  backend.SetFrameTime(0.1);
  engine.RunFrames(25);
  // A fresh period of 900 s, two and a half seconds in.
  EXPECT_NEAR(InitScript::RestLifeTimer, 897.5f, 0.01f);
  EXPECT_EQ(shopLabel->GetComponent<platform::Text>()->text(), "14:57");
}

TEST_F(LIFESAddCounterTest, TheLastSecondGivesTheFifthLifeAndTheLabelSaysFull) {
  LeftEarlier(4, 0.5f, 0);
  Open();
  engine.Step();
  EXPECT_EQ(InitScript::Lifes, 5);
  EXPECT_EQ(Prefs::GetInt(InitScript::Keys::Lifes), 5);
  EXPECT_EQ(Label(), "FULL");
}

TEST_F(LIFESAddCounterTest, OneCallGivesAtMostOneLife) {
  LeftEarlier(1, 300, 0);
  LIFESAddCounter* counter = Open();
  // 5000 s would cover the 300 s wait and five more periods, yet one life is given and the
  // countdown restarts at a full 900 s. The surplus is dropped; long absences go through
  // CheckPassedTime, which can give several lives.
  counter->TimeCount(5000);
  EXPECT_EQ(InitScript::Lifes, 2);
  EXPECT_FLOAT_EQ(InitScript::RestLifeTimer, 900);
}

TEST_F(LIFESAddCounterTest, TimeInTheBackgroundIsCreditedOnResume) {
  LeftEarlier(2, 300, 0);
  Open();
  engine.Step();
  engine.SetApplicationPaused(true);
  // The clock moves only while the app is paused, so the 400 s can reach the counter through the
  // resume alone. They outlast the wait of just under 300 s and give one life.
  Clock::SetFixedNow(Clock::AddSeconds(kNow, 400));
  engine.SetApplicationPaused(false);
  engine.Step();
  EXPECT_EQ(InitScript::Lifes, 3);
}

// The app killed in the frame a life comes back, then started again: the
// store holds that life with the countdown and exit time that go with it, so
// the period is credited once. Frames of 0.1 s on a clock that keeps up.
TEST_F(LIFESAddCounterTest, AKillInTheFrameALifeComesBackCreditsItOnce) {
  struct Case {
    const char* name;
    int lives;
    float timer;
    double away;
    int framesBeforeKill;
    int livesAfter;
    double laterStart;
    float timerAfter;
  };
  // With 1.25 s left, the first frame and two more take off 0.3 s. The life is already there at
  // 0.95 s, within the last second. Started again 100 s later, the new period has 800 s left.
  const Case cases[] = {
      {"the countdown's last second", 2, 1.25f, 0, 2, 3, 0, 900},
      {"the countdown's last second, started again 100 s later", 2, 1.25f, 0, 2, 3, 100, 800},
      {"the time away credited at the start", 2, 300, 400, 0, 3, 0, 800},
      {"the fifth life, started again 1000 s later", 4, 1.25f, 0, 2, 5, 1000, 0},
  };
  constexpr double kFrame = 0.1;
  backend.SetFrameTime(kFrame);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case moved the clock on, while LeftEarlier counts back from kNow.
    Clock::SetFixedNow(kNow);
    LeftEarlier(c.lives, c.timer, c.away);
    // Puts the starting values in the file, which is what the second run reads.
    Prefs::Save();
    Open();
    // The first frame credits the time away; every frame ticks.
    engine.Step();
    platform::DateTime now = kNow;
    for (int i = 0; i < c.framesBeforeKill; ++i) {
      now = Clock::AddSeconds(now, kFrame);
      Clock::SetFixedNow(now);
      engine.Step();
    }
    // Without the life granted before the kill, the rest of the case would prove nothing.
    ASSERT_EQ(InitScript::Lifes, c.livesAfter);

    // Killed: nothing more reaches the file, and the next run starts afresh.
    Prefs::Close();
    // The store is already closed, so nothing done while these objects go can change what the next
    // run finds.
    platform::DestroyImmediate(engine.Find("InitScript"));
    platform::DestroyImmediate(engine.Find("LifeTimer"));
    ResetClassWideState();
    Prefs::Open(folder_ / "progress.db");
    Clock::SetFixedNow(Clock::AddSeconds(now, c.laterStart));
    Open();
    engine.Step();
    EXPECT_EQ(InitScript::Lifes, c.livesAfter);
    // At the cap there is no countdown to compare.
    if (c.livesAfter < InitScript::CapOfLife) {
      EXPECT_NEAR(InitScript::RestLifeTimer, c.timerAfter, 1.01f);
    }
    platform::DestroyImmediate(engine.Find("InitScript"));
    platform::DestroyImmediate(engine.Find("LifeTimer"));
  }
}

// Time a counter has credited is never credited again by the next one, in
// the same scene or the next; the player left 200 s into a 300 s wait.
TEST_F(LIFESAddCounterTest, TimeAlreadyCreditedIsNeverCreditedAgain) {
  struct Case {
    const char* name;
    std::function<void()> play;
    float timerLeft;
  };
  // Adds a second counter without a second InitScript, so both labels work on the same class-wide
  // countdown.
  const auto addShopTimer = [] {
    platform::GameObject* shop = platform::GameObject::Create("LifeShopTimer");
    shop->AddComponent<platform::Text>();
    shop->AddComponent<LIFESAddCounter>();
  };
  const Case cases[] = {
      {"the life shop in a level, closed 50 s before the map",
       [&] {
         engine.LoadSceneNow("game");
         addShopTimer();
         engine.Step();
         platform::Destroy(engine.Find("LifeShopTimer"));
         engine.Step();
         // The shop's counter has credited 200 s, leaving 100 s, and these 50 s leave 50 s.
         // Counting all 250 s again from the old exit time would wrongly give a life.
         Clock::SetFixedNow(Clock::AddSeconds(kNow, 50));
         engine.LoadSceneNow("map");
         engine.Step();
       },
       50},
      {"the life shop opened over the map's label",
       [&] {
         engine.LoadSceneNow("map");
         engine.Step();
         addShopTimer();
         engine.Step();
       },
       100},
  };
  engine.RegisterScene("map", 1, [this] { Open(); });
  // This scene has no counter of its own, so the time away waits for the shop's label.
  engine.RegisterScene("game", scene_names::kGameBuildIndex, [] {
    platform::GameObject::Create("InitScript")->AddComponent<InitScript>();
  });
  engine.RegisterScene("menu", 0, [] {});
  // The few frames a case steps add up to far less than the 0.1 s tolerance below.
  backend.SetFrameTime(0.01);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Leaves the previous case's scene before the store is prepared again, so its counters cannot
    // touch the new values.
    engine.LoadSceneNow("menu");
    Clock::SetFixedNow(kNow);
    LeftEarlier(2, 300, 200);
    c.play();
    EXPECT_EQ(InitScript::Lifes, 2);
    EXPECT_NEAR(InitScript::RestLifeTimer, c.timerLeft, 0.1f);
  }
}

}  // namespace
