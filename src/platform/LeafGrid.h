#pragma once
// For platform sources only: it brings in Box2D.
#include <box2d/box2d.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

// The shapes of a Box2D tree binned in a grid of cells, so that many boxes can each
// find the shapes they overlap without walking the tree each time. It finds exactly
// what the tree's own query finds (b2TestOverlap on every candidate), in the same
// order (the order that query meets the tree's shapes, which is the same for every
// box), as long as the tree does not change in between.
class LeafGrid {
 public:
  // False when some box is not finite: then only the tree's own query is sure.
  bool Take(const b2DynamicTree& tree);
  // Calls `found(proxyId, moved)` for each shape whose box overlaps `box` (finite, as
  // the tree's own are), in the tree's order; `moved` is the tree's WasMoved for it.
  template <class Found>
  void ForEachOverlap(const b2AABB& box, Found found);

  // For Take's walk of the tree.
  bool QueryCallback(int32 proxyId);

 private:
  struct Leaf {
    b2AABB box;
    int32 proxyId;
    bool moved;
  };
  struct CellRange {
    int32 lowColumn, lowRow, highColumn, highRow;
  };

  static uint64_t Is(bool condition) { return condition ? 1 : 0; }
  CellRange CellsOf(const b2AABB& box) const {
    return {Column(box.lowerBound.x), Row(box.lowerBound.y), Column(box.upperBound.x),
            Row(box.upperBound.y)};
  }
  int32 Column(float x) const { return Cell((x - originX_) * perCell_, columns_); }
  int32 Row(float y) const { return Cell((y - originY_) * perCell_, rows_); }
  // Every step keeps order (rounding too, and cutting a number that is not negative),
  // so a box that reaches another's edge reaches its cell.
  static int32 Cell(float at, int32 count) {
    return static_cast<int32>(std::clamp(at, 0.0f, static_cast<float>(count - 1)));
  }
  void Bin();

  const b2DynamicTree* tree_ = nullptr;
  std::vector<Leaf> leaves_;  // in the tree's order
  bool finite_ = true;
  float originX_ = 0, originY_ = 0, perCell_ = 1;  // cells per unit
  int32 columns_ = 1, rows_ = 1;
  // Each cell's leaves (their places in leaves_): cellStart_[c] .. cellStart_[c + 1].
  std::vector<int32> cellStart_;
  std::vector<int32> cellLeaves_;
  // One bit per leaf, all clear between searches.
  std::vector<uint64_t> marks_;
};

template <class Found>
void LeafGrid::ForEachOverlap(const b2AABB& box, Found found) {
  const CellRange cells = CellsOf(box);
  // Finds are marked at their place in the tree's order and read back in that order,
  // each once however many cells it shares with the search; tested without branches.
  uint64_t* const marks = marks_.data();
  size_t lowWord = marks_.size(), highWord = 0;
  for (int32 row = cells.lowRow; row <= cells.highRow; ++row) {
    for (int32 column = cells.lowColumn; column <= cells.highColumn; ++column) {
      const size_t cell = static_cast<size_t>(row * columns_ + column);
      const int32 end = cellStart_[cell + 1];
      for (int32 i = cellStart_[cell]; i < end; ++i) {
        const auto place = static_cast<size_t>(cellLeaves_[static_cast<size_t>(i)]);
        const b2AABB& leaf = leaves_[place].box;
        // b2TestOverlap(leaf, box): the boxes are finite, so "not above zero" is "at most zero".
        const uint64_t overlaps = Is(box.lowerBound.x - leaf.upperBound.x <= 0.0f) &
                                  Is(box.lowerBound.y - leaf.upperBound.y <= 0.0f) &
                                  Is(leaf.lowerBound.x - box.upperBound.x <= 0.0f) &
                                  Is(leaf.lowerBound.y - box.upperBound.y <= 0.0f);
        const size_t word = place / 64;
        marks[word] |= overlaps << (place % 64);
        lowWord = std::min(lowWord, word);
        highWord = std::max(highWord, word);
      }
    }
  }
  for (size_t word = lowWord; word <= highWord; ++word) {
    for (uint64_t bits = std::exchange(marks[word], 0); bits != 0; bits &= bits - 1) {
      const Leaf& leaf = leaves_[word * 64 + static_cast<size_t>(std::countr_zero(bits))];
      found(leaf.proxyId, leaf.moved);
    }
  }
}

}  // namespace platform
