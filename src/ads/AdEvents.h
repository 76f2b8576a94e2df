#pragma once

#include <cstddef>
#include <functional>

// The simulated SDKs' events: each runs on the main thread from a later
// frame than the one that posted it, never inside the call that caused it,
// the way a real SDK hands its callbacks back to the engine.
class AdEvents {
 public:
  // Runs `event` in the Update of a later frame, once `afterSeconds` of
  // unscaled time have passed.
  static void Post(std::function<void()> event, float afterSeconds = 0);
  static std::size_t pending();
  // Drops every event not yet delivered.
  static void Clear();
  // Runs the events that are due; the pump calls this once a frame.
  static void DeliverDue();
};
