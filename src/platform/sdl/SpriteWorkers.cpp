#include "platform/sdl/SpriteWorkers.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace platform {

namespace {
constexpr int kMostWorkers = 4;
// Below the game's thread, as a phone's background work is: on a busy core
// the frame goes first and the art a little later.
constexpr int kWorkerNiceness = 10;

void LowerThisThreadsPriority() {
#if defined(__linux__)
  // On Linux (and so Android) a thread's niceness is its own.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWorkerNiceness);
#endif
}
}  // namespace

int SpriteWorkers::DefaultCount() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 1, kMostWorkers);
}

SpriteWorkers::SpriteWorkers(int threads) : threadCount_(std::max(threads, 1)) {}

SpriteWorkers::~SpriteWorkers() {
  {
    std::lock_guard lock(mutex_);
    held_ = false;
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void SpriteWorkers::Run(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    if (static_cast<int>(threads_.size()) < threadCount_) threads_.emplace_back([this] { Work(); });
  }
  wake_.notify_one();
}

void SpriteWorkers::Hold(bool held) {
  {
    std::lock_guard lock(mutex_);
    held_ = held;
  }
  wake_.notify_all();
}

// SDL frees its thread-local values (the error text a broken SVG sets among
// them) by itself only on the threads it made.
struct SdlThreadValuesFreedAtExit {
  ~SdlThreadValuesFreedAtExit() { SDL_TLSCleanup(); }
};

void SpriteWorkers::Work() {
  const SdlThreadValuesFreedAtExit freed;
  LowerThisThreadsPriority();
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return (!held_ && !jobs_.empty()) || (stopping_ && jobs_.empty()); });
    if (jobs_.empty()) return;
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    job();
    lock.lock();
  }
}

}  // namespace platform
