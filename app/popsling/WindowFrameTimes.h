#pragma once

#include <cstdint>
#include <fstream>
#include <ostream>
#include <string>

#include "platform/FrameTimes.h"

namespace platform {
class Engine;
class SdlBackend;
}  // namespace platform

// Times every frame step of the window, by the wall clock (less the wait for
// the display's pace before the frame begins) and by the main thread's CPU
// clock (which a busy machine's scheduler does not inflate), in
// three kinds: frames that change the scene (the one that loads a scene and
// the new scene's first), frames drawn, and frames the still-screen check
// skipped. Optionally lists each frame in a file as it ends:
// "FRAME WALL_US CPU_US drawn|still|scene".
class WindowFrameTimes {
 public:
  // An empty `listFile` lists nothing; false if the file cannot be written.
  bool Open(const std::string& listFile);
  // One engine step, timed.
  void Step(platform::Engine& engine, const platform::SdlBackend& backend);
  // The worst, 99th percentile and median of each kind, one line each.
  void WriteSummary(std::ostream& out) const;
  // Writes out the list; false when some of it could not be written (a full disk).
  bool FinishList();

 private:
  struct Kind {
    explicit Kind(const char* kindName) : name(kindName) {}
    const char* name;
    platform::FrameTimes wall, cpu;
    int64_t worstFrame = 0, worstWall = -1;
    int count = 0;
  };
  static void WriteKind(std::ostream& out, const Kind& kind);

  Kind sceneChanges_{"scene"}, drawn_{"drawn"}, still_{"still"};
  int64_t frame_ = 0;
  // The scene loaded at the end of the last frame (or before the first one).
  bool sceneNew_ = true;
  std::ofstream list_;
};
