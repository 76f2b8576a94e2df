/*
 * Times engine steps and sorts them into three tallies by comparing the engine's and backend's
 * counters before and after each step. Open comes first when a per-frame list is wanted, Step
 * fills the tallies and the list, then WriteSummary and FinishList report. Whether the list stream
 * is open tells Step and FinishList if there is a list.
 */
#include "popsling/WindowFrameTimes.h"

#include <chrono>

#include "platform/Engine.h"
#include "platform/sdl/SdlBackend.h"

bool WindowFrameTimes::Open(const std::string& listFile) {
  if (listFile.empty()) return true;
  list_.open(listFile);
  return static_cast<bool>(list_);
}

void WindowFrameTimes::Step(platform::Engine& engine, const platform::SdlBackend& backend) {
  using Clock = std::chrono::steady_clock;
  const int drawnBefore = backend.framesDrawn();
  const int64_t loadsBefore = engine.sceneLoads();
  const Clock::time_point start = Clock::now();
  const int64_t cpuStart = platform::ThreadCpuMicros();
  engine.Step();
  const int64_t cpu = platform::ThreadCpuMicros() - cpuStart;
  // The wait for the display's pace comes before the frame's work, and is no part of it.
  constexpr double kMicrosPerSecond = 1e6;
  const auto pause = static_cast<int64_t>(backend.lastPause() * kMicrosPerSecond);
  // A step of 15000 us that paused for 0.012 s counts as 3000 us.
  const int64_t wall =
      std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count() - pause;
  ++frame_;
  const bool loads = engine.sceneLoads() != loadsBefore;
  Kind& kind = (sceneNew_ || loads)                   ? sceneChanges_
               : backend.framesDrawn() != drawnBefore ? drawn_
                                                      : still_;
  // Set only after the kind is chosen: if just frame 5 loads a scene, frames 5 and 6 both count as
  // scene changes.
  sceneNew_ = loads;
  kind.wall.Add(wall);
  kind.cpu.Add(cpu);
  ++kind.count;
  // worstWall starts at -1, so a first frame of 0 us still registers; on a tie the earlier frame
  // stays.
  if (wall > kind.worstWall) {
    kind.worstWall = wall;
    kind.worstFrame = frame_;
  }
  if (list_.is_open()) list_ << frame_ << ' ' << wall << ' ' << cpu << ' ' << kind.name << '\n';
}

void WindowFrameTimes::WriteKind(std::ostream& out, const Kind& kind) {
  out << kind.name << " frames " << kind.count;
  if (kind.count > 0) {
    out << ": worst " << kind.wall.Max() << " us (frame " << kind.worstFrame << "), p99 "
        << kind.wall.Percentile(99) << ", median " << kind.wall.Percentile(50) << "; CPU worst "
        << kind.cpu.Max() << ", p99 " << kind.cpu.Percentile(99) << ", median "
        << kind.cpu.Percentile(50);
  }
  out << '\n';
}

void WindowFrameTimes::WriteSummary(std::ostream& out) const {
  WriteKind(out, drawn_);
  WriteKind(out, still_);
  WriteKind(out, sceneChanges_);
}

bool WindowFrameTimes::FinishList() {
  if (!list_.is_open()) return true;
  // Pushes out lines still buffered, so a late write failure shows in the stream's state beside
  // earlier ones.
  list_.flush();
  return static_cast<bool>(list_);
}
