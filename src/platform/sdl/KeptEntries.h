#pragma once

#include <cstdint>
#include <map>

namespace platform {

// Frees and forgets the kept copies not drawn for `keptFrames` frames, in key order.
template <class Key, class Entry, class FreeEntry>
void DropEntriesNotDrawnFor(std::map<Key, Entry>& entries, int64_t frame, int64_t keptFrames,
                            FreeEntry free) {
  for (auto it = entries.begin(); it != entries.end();) {
    if (frame - it->second.lastFrame >= keptFrames) {
      free(it->second);
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform
