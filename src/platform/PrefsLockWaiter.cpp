#include "platform/PrefsLockWaiter.h"

#include <sqlite3.h>

#include <chrono>
#include <utility>

namespace platform {

PrefsLockWaiter::PrefsLockWaiter(std::filesystem::path file)
    : file_(std::move(file)), worker_([this] { Run(); }) {}

PrefsLockWaiter::~PrefsLockWaiter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void PrefsLockWaiter::Request() {
  {
    std::lock_guard lock(mutex_);
    requested_ = true;
    free_ = false;
  }
  wake_.notify_one();
}

bool PrefsLockWaiter::TakeFree() { return free_.exchange(false); }

void PrefsLockWaiter::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stop_ || requested_; });
    if (stop_) return;
    lock.unlock();
    const bool free = LockIsFree();
    lock.lock();
    if (free && requested_) {
      requested_ = false;
      free_ = true;
    } else if (!free) {
      // Still held (or the file cannot be opened just now): another try soon.
      wake_.wait_for(lock, std::chrono::milliseconds(kWaitMilliseconds), [this] { return stop_; });
    }
  }
}

// Takes the write lock, waiting for it a while, and gives it back at once.
bool PrefsLockWaiter::LockIsFree() {
  sqlite3* db = nullptr;
  bool free = false;
  if (sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, kWaitMilliseconds);
    free = sqlite3_exec(db, "BEGIN IMMEDIATE; ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  sqlite3_close_v2(db);
  return free;
}

}  // namespace platform
