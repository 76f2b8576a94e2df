/*
 * Runs coroutines in passes over the frame. Start takes over a routine's frame and runs it to its
 * first wait; each awaitable records in the routine's state what it waits for, and ResumeDue later
 * resumes those whose wait is over. A routine that ends or is stopped resumes its waiters at once,
 * but its frame is destroyed only in FreeDead or Clear, so it can stop itself while running.
 */
#include "platform/Routine.h"

#include <algorithm>
#include <utility>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace platform {

namespace {
// Waits registered within this tolerance of their due time count as due, so
// that 60 frames of 1/60 s end a one-second wait despite rounding.
constexpr double kTimeTolerance = 1e-6;

RoutineState& StateOf(std::coroutine_handle<Routine::promise_type> h) { return *h.promise().state; }
}  // namespace

void RoutineHandle::await_suspend(std::coroutine_handle<Routine::promise_type> waiter) {
  RoutineState& me = StateOf(waiter);
  // await_ready has already let dead or empty handles through, so state_ is set here. The waiter
  // holds its target strongly and the target holds it weakly, so the pair of links forms no
  // ownership cycle.
  me.wait = WaitKind::OtherRoutine;
  me.awaited = state_;
  state_->waiters.push_back(waiter.promise().state);
}

void WaitForSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  Engine::Get().routines().RegisterWait(StateOf(h), WaitKind::Seconds,
                                        Engine::Get().time() + seconds);
}
void WaitForNextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  Engine::Get().routines().RegisterWait(StateOf(h), WaitKind::NextFrame);
}
void WaitForEndOfFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  Engine::Get().routines().RegisterWait(StateOf(h), WaitKind::EndOfFrame);
}
void WaitForFixedUpdate::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  Engine::Get().routines().RegisterWait(StateOf(h), WaitKind::FixedStep);
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::RegisterWait(RoutineState& state, WaitKind kind, double resumeAt) {
  state.wait = kind;
  state.resumeAt = resumeAt;
  // Frame and pass are stamped so that a wait cannot end in the pass that made it. An end-of-frame
  // wait made in Update pass 7 is due in end-of-frame pass 8; made in pass 8, it waits for the
  // next frame's.
  state.waitFrame = Engine::Get().frameCount();
  state.waitPass = pass_;
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
  // Emptying the Routine keeps its destructor from destroying the frame the scheduler now owns.
  auto handle = std::exchange(routine.handle_, nullptr);
  std::shared_ptr<RoutineState> state = handle.promise().state;
  state->handle = handle;
  state->owner = &owner;
  state->ownerObject = &owner.gameObject();
  // Must be set before the first Resume: an unset token reads as expired, which would make the
  // routine count as dead.
  state->ownerToken = owner.gameObject().LifeToken();
  live_.push_back(state);
  Resume(state);
  return RoutineHandle(state);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
  // Cleared before resuming, because the routine registers its next wait while it runs.
  state->wait = WaitKind::None;
  state->awaited.reset();
  state->running = true;
  state->handle.resume();
  state->running = false;
  if (!state->handle.done()) return;
  state->finished = true;
  // Whoever waited for this routine goes on right away, as after a call.
  for (auto& weak : std::exchange(state->waiters, {})) {
    if (auto waiter = weak.lock(); waiter && !waiter->IsDead() && !waiter->running) Resume(waiter);
  }
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
  if (!state || state->finished) return;
  // Only marks the routine: one that stops itself runs on to its next suspension and is not
  // resumed after that.
  state->stopped = true;
  for (auto& weak : std::exchange(state->waiters, {})) {
    if (auto waiter = weak.lock(); waiter && !waiter->IsDead() && !waiter->running) Resume(waiter);
  }
}

void RoutineScheduler::StopOwnedBy(const Behaviour& owner) {
  // Stop can resume waiters that start new routines and grow live_, so this goes by index and
  // rereads the size.
  for (size_t i = 0; i < live_.size(); ++i) {
    if (live_[i]->owner == &owner) Stop(live_[i]);
  }
}

void RoutineScheduler::StopOwnedBy(const GameObject& owner) {
  for (size_t i = 0; i < live_.size(); ++i) {
    if (live_[i]->ownerObject == &owner) Stop(live_[i]);
  }
}

bool RoutineScheduler::IsDue(const RoutineState& s, Pass pass, double time, int64_t frame) const {
  switch (s.wait) {
    case WaitKind::Seconds:
      // With resumeAt 2.0, a time of 1.9999995 is due. The frame test makes even a wait of zero
      // seconds last until the next frame.
      return pass == Pass::Update && frame > s.waitFrame && time + kTimeTolerance >= s.resumeAt;
    case WaitKind::NextFrame:
      return pass == Pass::Update && frame > s.waitFrame;
    case WaitKind::EndOfFrame:
      return pass == Pass::EndOfFrame && pass_ > s.waitPass;
    case WaitKind::FixedStep:
      return pass == Pass::FixedStep && pass_ > s.waitPass;
    case WaitKind::OtherRoutine:
      // Covers a target that died with its owner object, where neither Resume nor Stop woke the
      // waiters; any pass may pick it up.
      return s.awaited == nullptr || s.awaited->IsDead();
    case WaitKind::None:
      return false;
  }
  return false;
}

void RoutineScheduler::ResumeDue(Pass pass, double time, int64_t frame) {
  ++pass_;
  // Routines started during this pass already ran to their first wait.
  const std::vector<std::shared_ptr<RoutineState>> snapshot = live_;
  for (const auto& state : snapshot) {
    // Tested at each turn, since a routine resumed earlier in this loop may have stopped or
    // already resumed this one.
    if (state->IsDead() || state->running) continue;
    if (IsDue(*state, pass, time, frame)) Resume(state);
  }
  FreeDead();
}

void RoutineScheduler::FreeDead() {
  // A dead routine that is still running is kept for a later call, as a frame may be destroyed
  // only while suspended.
  auto dead = [](const std::shared_ptr<RoutineState>& s) { return s->IsDead() && !s->running; };
  for (auto& state : live_) {
    if (dead(state) && state->handle) {
      state->handle.destroy();
      state->handle = nullptr;
    }
  }
  live_.erase(std::remove_if(live_.begin(), live_.end(), dead), live_.end());
}

// Handles held elsewhere then read as not running, and waiters are not resumed. Call it only while
// no routine is running, since the frames are destroyed without a check.
void RoutineScheduler::Clear() {
  for (auto& state : live_) {
    state->stopped = true;
    if (state->handle) state->handle.destroy();
    state->handle = nullptr;
  }
  live_.clear();
}

}  // namespace platform
