#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace platform {

// Waits, on a thread of its own, for another process to let go of the store's
// write lock, so that the game's own saves never wait for it on a frame: a save
// that finds the lock taken keeps its changes and asks; once the lock was seen
// free, the store writes them at the end of a frame.
class PrefsLockWaiter {
 public:
  explicit PrefsLockWaiter(std::filesystem::path file);
  ~PrefsLockWaiter();
  PrefsLockWaiter(const PrefsLockWaiter&) = delete;
  PrefsLockWaiter& operator=(const PrefsLockWaiter&) = delete;

  // Starts waiting, unless it already does.
  void Request();
  // True once, after the lock was seen free since the last Request.
  bool TakeFree();

 private:
  // How long SQLite waits for the lock in one try, on this thread only.
  static constexpr int kWaitMilliseconds = 250;

  void Run();
  bool LockIsFree();

  std::filesystem::path file_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool requested_ = false;
  bool stop_ = false;
  std::atomic<bool> free_{false};
  std::thread worker_;
};

}  // namespace platform
