#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

namespace platform {

class Behaviour;
class GameObject;

// What a suspended routine is waiting for.
enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, FixedStep, OtherRoutine };

// Book-keeping of one started routine, shared by the scheduler and handles.
struct RoutineState {
  std::coroutine_handle<> handle;
  Behaviour* owner = nullptr;
  GameObject* ownerObject = nullptr;
  std::weak_ptr<const char> ownerToken;
  bool running = false;
  bool finished = false;
  bool stopped = false;

  WaitKind wait = WaitKind::None;
  double resumeAt = 0;    // game time, for Seconds
  int64_t waitFrame = 0;  // frame the wait was registered in
  uint64_t waitPass = 0;  // resume pass the wait was registered in
  std::shared_ptr<RoutineState> awaited;
  std::vector<std::weak_ptr<RoutineState>> waiters;

  bool IsDead() const { return finished || stopped || ownerToken.expired(); }
};

// The return type of every routine: `Routine Fall() { co_await WaitForSeconds(1); }`.
// A routine does nothing until a behaviour starts it.
class Routine {
 public:
  struct promise_type {
    std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    // Kept suspended at the end so the scheduler frees the frame outside it.
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&&) = delete;
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

 private:
  friend class RoutineScheduler;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

// A started routine. `co_await handle` waits for its end (or its death).
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}

  bool IsRunning() const { return state_ && !state_->IsDead(); }
  explicit operator bool() const { return static_cast<bool>(state_); }
  const std::shared_ptr<RoutineState>& state() const { return state_; }

  bool await_ready() const { return !IsRunning(); }
  void await_suspend(std::coroutine_handle<Routine::promise_type> waiter);
  void await_resume() const {}

 private:
  std::shared_ptr<RoutineState> state_;
};

// Waits: seconds of game time, the next frame, the end of this frame, the next fixed step.
struct WaitForSeconds {
  // Spelled out so WaitForSeconds(t) also builds where clang 14 lacks C++20's
  // parenthesised aggregate initialisation.
  constexpr explicit WaitForSeconds(float s) : seconds(s) {}

  float seconds;
  bool await_ready() const { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const {}
};

struct WaitForNextFrame {
  bool await_ready() const { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const {}
};

struct WaitForEndOfFrame {
  bool await_ready() const { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const {}
};

struct WaitForFixedUpdate {
  bool await_ready() const { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const {}
};

// Runs the routines of the engine. One resume pass per phase of the frame.
class RoutineScheduler {
 public:
  enum class Pass { FixedStep, Update, EndOfFrame };

  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  RoutineHandle Start(Behaviour& owner, Routine routine);
  void Stop(const std::shared_ptr<RoutineState>& state);
  void StopOwnedBy(const Behaviour& owner);
  void StopOwnedBy(const GameObject& owner);
  // Resumes every routine whose wait is over in this pass, then frees dead ones.
  void ResumeDue(Pass pass, double time, int64_t frame);
  // Frees the frames of routines that ended or were stopped.
  void FreeDead();
  void Clear();

  void RegisterWait(RoutineState& state, WaitKind kind, double resumeAt = 0);
  size_t liveCount() const { return live_.size(); }

 private:
  bool IsDue(const RoutineState& s, Pass pass, double time, int64_t frame) const;
  void Resume(const std::shared_ptr<RoutineState>& state);

  std::vector<std::shared_ptr<RoutineState>> live_;
  uint64_t pass_ = 1;
};

}  // namespace platform
