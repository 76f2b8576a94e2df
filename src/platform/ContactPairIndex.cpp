/*
 * Keeps unordered pairs in an open-addressed hash table with linear probing. Insert, Erase and
 * Contains first put the two parts in one order, so (a, b) and (b, a) land on the same slot. The
 * capacity starts at 64 and doubles, staying a power of two because mask_ wraps the indices.
 * Searches stop at the first empty slot, so Erase must close the gap it makes.
 */
#include "platform/ContactPairIndex.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace platform {

namespace {
constexpr size_t kSmallestCapacity = 64;
// At most this share of the slots is taken, so a search ends after a few slots.
constexpr size_t kLoadPercent = 60;

bool SamePart(const ContactPairIndex::Part& a, const ContactPairIndex::Part& b) {
  return a.fixture == b.fixture && a.child == b.child;
}
}  // namespace

void ContactPairIndex::Clear() {
  slots_.assign(std::max(kSmallestCapacity, slots_.size()), Slot{});
  mask_ = slots_.size() - 1;
  size_ = 0;
}

void ContactPairIndex::Order(Part& a, Part& b) {
  const bool bFirst =
      a.fixture != b.fixture ? std::less<>{}(b.fixture, a.fixture) : b.child < a.child;
  if (bFirst) std::swap(a, b);
}

size_t ContactPairIndex::Home(const Part& low, const Part& high) const {
  uint64_t key = reinterpret_cast<uintptr_t>(low.fixture) * 0x9e3779b97f4a7c15ull;
  key ^= reinterpret_cast<uintptr_t>(high.fixture) + static_cast<uint32_t>(low.child) * 31u +
         static_cast<uint32_t>(high.child);
  key *= 0xff51afd7ed558ccdull;
  return static_cast<size_t>(key >> 32) & mask_;
}

size_t ContactPairIndex::Find(const Part& low, const Part& high) const {
  size_t i = Home(low, high);
  while (slots_[i].low.fixture && !(SamePart(slots_[i].low, low) && SamePart(slots_[i].high, high)))
    i = (i + 1) & mask_;
  return i;
}

void ContactPairIndex::Insert(Part a, Part b) {
  if (slots_.empty()) Clear();
  Order(a, b);
  if (slots_[Find(a, b)].low.fixture) return;
  // In 64 slots the 39th pair triggers growth, as 3900 exceeds 3840. Growing moves the pairs, so
  // the slot is searched for again below.
  if ((size_ + 1) * 100 > slots_.size() * kLoadPercent) Grow();
  slots_[Find(a, b)] = {a, b};
  ++size_;
}

void ContactPairIndex::Erase(Part a, Part b) {
  if (slots_.empty()) return;
  Order(a, b);
  size_t hole = Find(a, b);
  if (!slots_[hole].low.fixture) return;
  --size_;
  // Pull back later pairs of the run that a search for them would no longer reach.
  for (size_t i = (hole + 1) & mask_; slots_[i].low.fixture; i = (i + 1) & mask_) {
    const size_t home = Home(slots_[i].low, slots_[i].high);
    // True when the pair's home lies after the hole. With the hole at 5 and a pair at 7, home 6
    // gives 1 < 2 and it stays; home 5 gives 2 < 2 and it moves.
    const bool reachable = ((i - home) & mask_) < ((i - hole) & mask_);
    if (reachable) continue;
    slots_[hole] = slots_[i];
    hole = i;
  }
  slots_[hole] = Slot{};
}

bool ContactPairIndex::Contains(Part a, Part b) const {
  if (slots_.empty()) return false;
  Order(a, b);
  return slots_[Find(a, b)].low.fixture != nullptr;
}

void ContactPairIndex::Grow() {
  std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slots_.size() * 2));
  mask_ = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.low.fixture) slots_[Find(slot.low, slot.high)] = slot;
  }
}

}  // namespace platform
