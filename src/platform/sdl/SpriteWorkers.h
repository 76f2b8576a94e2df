#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// A few threads that run the sprites' slow work (rasterising, reading kept
// rasters) off the frame, in the order it was given. However much art a
// screen asks for at once, no more threads than this compete with the game's
// own for the cores. The threads start with the first job.
class SpriteWorkers {
 public:
  explicit SpriteWorkers(int threads = DefaultCount());
  // Runs every job still waiting, then stops.
  ~SpriteWorkers();
  SpriteWorkers(const SpriteWorkers&) = delete;
  SpriteWorkers& operator=(const SpriteWorkers&) = delete;

  void Run(std::function<void()> job);
  // While held, no job starts: a test sees the art that is not made yet.
  void Hold(bool held);

  // One core is the game's; a few of the rest are plenty for the art.
  static int DefaultCount();

 private:
  void Work();

  const int threadCount_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool held_ = false;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace platform
