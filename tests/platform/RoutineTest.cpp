/*
 * Runs coroutines on a headless engine frame by frame and checks when each kind of wait ends, how
 * routines take turns, and what stops them for good. For the waits, a probe behaviour starts one
 * routine and notes the frame numbers, which the test compares after 90 frames. The other tests
 * have routines write to a log owned by the test, so the order of its entries is the order of
 * resumption.
 */
#include <gtest/gtest.h>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/headless/HeadlessBackend.h"

using namespace platform;

namespace {

// Starts one routine in its first Update and records where it resumed.
class WaitProbe : public Behaviour {
 public:
  explicit WaitProbe(WaitKind kind) : kind_(kind) {}

  // Both stay at -1 until the event happens, so a routine that never resumes cannot match an
  // expected frame. startFrame also keeps Update from starting a second routine.
  int64_t startFrame = -1, resumedFrame = -1;
  bool resumedBeforeLateUpdate = false;
  int lateUpdates = 0;

  void Update() override {
    if (startFrame >= 0) return;
    startFrame = Time::frameCount();
    StartCoroutine(Wait());
  }
  void LateUpdate() override { ++lateUpdates; }

 private:
  Routine Helper() { co_await WaitForSeconds(0.5f); }
  Routine Wait() {
    switch (kind_) {
      case WaitKind::Seconds:
        co_await WaitForSeconds(1.0f);
        break;
      case WaitKind::NextFrame:
        co_await WaitForNextFrame();
        break;
      case WaitKind::EndOfFrame:
        co_await WaitForEndOfFrame();
        break;
      case WaitKind::FixedStep:
        co_await WaitForFixedUpdate();
        break;
      case WaitKind::OtherRoutine:
        co_await StartCoroutine(Helper());
        break;
      case WaitKind::None:
        break;
    }
    resumedFrame = Time::frameCount();
    // LateUpdate has run once for each finished frame, so in frame n the counter is n - 1 before
    // LateUpdate and n after it. A resume in frame 61 ahead of LateUpdate sees 60 < 61, true; one
    // at the end of frame 1 sees 1 < 1, false.
    resumedBeforeLateUpdate = lateUpdates < resumedFrame;
  }
  WaitKind kind_;
};

struct WaitCase {
  const char* name;
  WaitKind kind;
  int64_t expectedFrame;  // started in frame 1 at t = 1/60
  bool beforeLateUpdate;
};

class RoutineWaitTest : public ::testing::TestWithParam<WaitCase> {};

TEST_P(RoutineWaitTest, ResumesAtTheRightStep) {
  const WaitCase& c = GetParam();
  HeadlessBackend backend;
  Engine engine(backend);
  auto* probe = GameObject::Create("probe")->AddComponent<WaitProbe>(c.kind);
  // The longest wait ends at frame 61; the frames beyond it let a late resume show up as a wrong
  // number instead of -1.
  engine.RunFrames(90);
  EXPECT_EQ(probe->startFrame, 1);
  EXPECT_EQ(probe->resumedFrame, c.expectedFrame);
  EXPECT_EQ(probe->resumedBeforeLateUpdate, c.beforeLateUpdate);
}

INSTANTIATE_TEST_SUITE_P(
    Waits, RoutineWaitTest,
    ::testing::Values(
        // 1 s after t = 1/60 is first reached at frame 61 (t = 61/60).
        WaitCase{"Seconds", WaitKind::Seconds, 61, true},
        WaitCase{"NextFrame", WaitKind::NextFrame, 2, true},
        WaitCase{"EndOfFrame", WaitKind::EndOfFrame, 1, false},
        // The first 0.02 s step comes in frame 2 (1/60 + 1/60 >= 0.02).
        WaitCase{"FixedStep", WaitKind::FixedStep, 2, true},
        // The helper's 0.5 s wait ends at frame 31; the waiter goes on in the same pass.
        WaitCase{"OtherRoutine", WaitKind::OtherRoutine, 31, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

class Runner : public Behaviour {
 public:
  std::vector<std::string>* log = nullptr;
  // The tag is taken by value because the routine outlives the call that creates it: a reference
  // to the caller's temporary string would dangle after the first wait. log must be set before the
  // routine starts, as the first entry is written at once.
  Routine Steps(std::string tag, int count) {
    log->push_back(tag + " begins");
    for (int i = 1; i <= count; ++i) {
      co_await WaitForNextFrame();
      log->push_back(tag + std::to_string(i));
    }
  }
};

TEST(RoutineTest, RunsToItsFirstWaitAtOnceAndSideBySide) {
  std::vector<std::string> log;
  HeadlessBackend backend;
  Engine engine(backend);
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  r->log = &log;
  r->StartCoroutine(r->Steps("a", 2));
  r->StartCoroutine(r->Steps("b", 3));
  EXPECT_EQ(log, (std::vector<std::string>{"a begins", "b begins"}));
  engine.RunFrames(4);
  EXPECT_EQ(log, (std::vector<std::string>{"a begins", "b begins", "a1", "b1", "a2", "b2", "b3"}));
  EXPECT_EQ(engine.routines().liveCount(), 0u) << "finished routines are freed";
}

TEST(RoutineTest, RoutineOfADestroyedOrDeactivatedObjectIsNeverResumed) {
  std::vector<std::string> log;
  HeadlessBackend backend;
  Engine engine(backend);
  auto* doomed = GameObject::Create("doomed")->AddComponent<Runner>();
  auto* sleeper = GameObject::Create("sleeper")->AddComponent<Runner>();
  doomed->log = sleeper->log = &log;
  doomed->StartCoroutine(doomed->Steps("d", 5));
  sleeper->StartCoroutine(sleeper->Steps("s", 5));
  engine.Step();
  // Both routines have written one of their five entries and have four left, so a wrong resume in
  // the next five frames would lengthen the log.
  Destroy(&doomed->gameObject());
  sleeper->gameObject().SetActive(false);
  engine.RunFrames(5);
  EXPECT_EQ(log, (std::vector<std::string>{"d begins", "s begins", "d1", "s1"}));
  EXPECT_EQ(engine.routines().liveCount(), 0u);
  sleeper->gameObject().SetActive(true);
  engine.RunFrames(2);
  EXPECT_EQ(log.size(), 4u) << "reactivating does not bring a stopped routine back";
}

TEST(RoutineTest, StopCoroutineStopsOnlyThatRoutine) {
  std::vector<std::string> log;
  HeadlessBackend backend;
  Engine engine(backend);
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  r->log = &log;
  RoutineHandle a = r->StartCoroutine(r->Steps("a", 3));
  r->StartCoroutine(r->Steps("b", 2));
  // Stopped before any frame has run, so "a begins" is the routine's only entry. The handle is
  // kept and still answers IsRunning afterwards.
  r->StopCoroutine(a);
  engine.RunFrames(3);
  EXPECT_FALSE(a.IsRunning());
  EXPECT_EQ(log, (std::vector<std::string>{"a begins", "b begins", "b1", "b2"}));
}

}  // namespace
