#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// The contacts of one physics world as a set of unordered pairs of shape parts (a
// fixture and the index of its child): "is there a contact between these two?"
// answered without walking a body's list of contacts.
class ContactPairIndex {
 public:
  struct Part {
    const void* fixture = nullptr;
    int32_t child = 0;
  };

  void Clear();
  // Adding a pair already there, or removing one that is not, changes nothing.
  void Insert(Part a, Part b);
  void Erase(Part a, Part b);
  bool Contains(Part a, Part b) const;
  size_t size() const { return size_; }

 private:
  struct Slot {
    Part low, high;  // low.fixture is null in an empty slot
  };

  static void Order(Part& a, Part& b);
  size_t Home(const Part& low, const Part& high) const;
  // The slot holding the pair, or the empty slot where it would go.
  size_t Find(const Part& low, const Part& high) const;
  void Grow();

  std::vector<Slot> slots_;
  size_t mask_ = 0;
  size_t size_ = 0;
};

}  // namespace platform
