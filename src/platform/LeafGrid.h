#pragma once
// For platform sources only: it brings in Box2D.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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
    // Its first cell, where a search that meets it in several cells takes it.
    int32 firstColumn, firstRow;
  };
  struct CellRange {
    int32 lowColumn, lowRow, highColumn, highRow;
  };

  static int Is(bool condition) { return condition ? 1 : 0; }
  CellRange CellsOf(const b2AABB& box) const {
    return {Column(box.lowerBound.x), Row(box.lowerBound.y), Column(box.upperBound.x),
            Row(box.upperBound.y)};
  }
  // Rounding keeps order: a box that reaches another's edge reaches its cell too.
  int32 Column(float x) const {
    const float at = std::floor((x - originX_) / cellSize_);
    return static_cast<int32>(std::clamp(at, 0.0f, static_cast<float>(columns_ - 1)));
  }
  int32 Row(float y) const {
    const float at = std::floor((y - originY_) / cellSize_);
    return static_cast<int32>(std::clamp(at, 0.0f, static_cast<float>(rows_ - 1)));
  }
  void Bin();
  // The few finds of a search, into the tree's order.
  static void SortSmall(int32* first, int32* last);

  const b2DynamicTree* tree_ = nullptr;
  std::vector<Leaf> leaves_;  // in the tree's order
  bool finite_ = true;
  float originX_ = 0, originY_ = 0, cellSize_ = 1;
  int32 columns_ = 1, rows_ = 1;
  // Each cell's leaves (their places in leaves_): cellStart_[c] .. cellStart_[c + 1].
  std::vector<int32> cellStart_;
  std::vector<int32> cellLeaves_;
  std::vector<int32> found_;
};

template <class Found>
void LeafGrid::ForEachOverlap(const b2AABB& box, Found found) {
  const CellRange cells = CellsOf(box);
  int32* const kept = found_.data();
  size_t count = 0;
  for (int32 row = cells.lowRow; row <= cells.highRow; ++row) {
    for (int32 column = cells.lowColumn; column <= cells.highColumn; ++column) {
      const size_t cell = static_cast<size_t>(row * columns_ + column);
      const int32 end = cellStart_[cell + 1];
      for (int32 i = cellStart_[cell]; i < end; ++i) {
        const int32 place = cellLeaves_[static_cast<size_t>(i)];
        const Leaf& leaf = leaves_[static_cast<size_t>(place)];
        // Once, in the first cell it shares with the search; tested without branches.
        const int first = Is(std::max(leaf.firstColumn, cells.lowColumn) == column) &
                          Is(std::max(leaf.firstRow, cells.lowRow) == row);
        // b2TestOverlap(leaf.box, box): the boxes are finite, so "not above zero" is "at most
        // zero".
        const int overlaps = Is(box.lowerBound.x - leaf.box.upperBound.x <= 0.0f) &
                             Is(box.lowerBound.y - leaf.box.upperBound.y <= 0.0f) &
                             Is(leaf.box.lowerBound.x - box.upperBound.x <= 0.0f) &
                             Is(leaf.box.lowerBound.y - box.upperBound.y <= 0.0f);
        kept[count] = place;
        count += static_cast<size_t>(first & overlaps);
      }
    }
  }
  SortSmall(kept, kept + count);
  for (size_t i = 0; i < count; ++i) {
    const Leaf& leaf = leaves_[static_cast<size_t>(kept[i])];
    found(leaf.proxyId, leaf.moved);
  }
}

}  // namespace platform
