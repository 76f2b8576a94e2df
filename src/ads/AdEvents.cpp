#include "ads/AdEvents.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "ads/AdEventPump.h"
#include "platform/Engine.h"

namespace {

struct PendingEvent {
  std::function<void()> event;
  int64_t postedFrame;
  double due;
};

std::vector<PendingEvent> queue;

}  // namespace

void AdEvents::Post(std::function<void()> event, float afterSeconds) {
  // Events left from an engine that is gone must not reach this one.
  if (AdEventPump::Ensure(&AdEvents::DeliverDue, &AdEvents::Clear)) Clear();
  if (!platform::Engine::Exists()) return;
  const platform::Engine& engine = platform::Engine::Get();
  queue.push_back({std::move(event), engine.frameCount(), engine.unscaledTime() + afterSeconds});
}

std::size_t AdEvents::pending() { return queue.size(); }

void AdEvents::Clear() { queue.clear(); }

void AdEvents::DeliverDue() {
  const platform::Engine& engine = platform::Engine::Get();
  // Take the due ones out first: an event may post others, which wait for a later frame.
  std::vector<PendingEvent> due;
  std::erase_if(queue, [&](PendingEvent& pending) {
    // An event posted in frame 10 with no delay runs in frame 11 at the earliest.
    if (pending.postedFrame >= engine.frameCount() || pending.due > engine.unscaledTime())
      return false;
    due.push_back(std::move(pending));
    return true;
  });
  for (PendingEvent& pending : due) pending.event();
}
