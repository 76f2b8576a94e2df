/*
 * Bins the boxes of a Box2D tree into a uniform grid, so that later overlap searches read a few
 * cells instead of walking the tree. Take has the tree call QueryCallback for each shape, which
 * fills leaves_ in the tree's order; then Bin sizes the cells and packs the leaf places cell by
 * cell. Search only after Take has returned true, since the cells and marks are rebuilt only then.
 */
#include "platform/LeafGrid.h"

#include <cmath>
#include <limits>

namespace platform {

namespace {
// At most this many cells per shape, so a field of far-flung shapes stays a small grid.
constexpr float kCellsPerLeaf = 4;
}  // namespace

bool LeafGrid::Take(const b2DynamicTree& tree) {
  tree_ = &tree;
  leaves_.clear();
  finite_ = true;
  // A box that holds every box: the tree's own query meets every shape, in its order.
  const float inf = std::numeric_limits<float>::infinity();
  tree.Query(this, b2AABB{{-inf, -inf}, {inf, inf}});
  // An empty tree also gives false: Bin reads the first leaf and divides by the leaf count.
  if (!finite_ || leaves_.empty()) return false;
  Bin();
  marks_.assign((leaves_.size() + 63) / 64, 0);
  return true;
}

bool LeafGrid::QueryCallback(int32 proxyId) {
  const b2AABB& box = tree_->GetFatAABB(proxyId);
  finite_ = finite_ && std::isfinite(box.lowerBound.x) && std::isfinite(box.lowerBound.y) &&
            std::isfinite(box.upperBound.x) && std::isfinite(box.upperBound.y);
  leaves_.push_back({box, proxyId, tree_->WasMoved(proxyId)});
  return true;
}

void LeafGrid::Bin() {
  b2AABB bounds = leaves_.front().box;
  double sizes = 0;
  for (const Leaf& leaf : leaves_) {
    bounds.Combine(leaf.box);
    sizes += (double{leaf.box.upperBound.x} - leaf.box.lowerBound.x +
              (double{leaf.box.upperBound.y} - leaf.box.lowerBound.y)) /
             2;
  }
  const double width = double{bounds.upperBound.x} - bounds.lowerBound.x;
  const double height = double{bounds.upperBound.y} - bounds.lowerBound.y;
  const double count = static_cast<double>(leaves_.size());
  // About a shape's size, but never more cells than the limit.
  const double fewest = std::sqrt(width * height / (count * kCellsPerLeaf));
  // The floor of 1e-3 keeps the divisions below finite when the boxes have no extent.
  const double cellSize = std::max({sizes / count, fewest, 1e-3});
  perCell_ = static_cast<float>(1 / cellSize);
  originX_ = bounds.lowerBound.x;
  originY_ = bounds.lowerBound.y;
  // The extra column takes what lies on the far edge: a width of 10 with cells of 2 gives 6
  // columns, 0 to 5.
  columns_ = static_cast<int32>(width / cellSize) + 1;
  rows_ = static_cast<int32>(height / cellSize) + 1;

  const size_t cells = static_cast<size_t>(columns_) * static_cast<size_t>(rows_);
  // Counts go one slot up so that the running sum turns them into starts: cells with 2 and 1
  // leaves go from 0, 2, 1 to 0, 2, 3.
  cellStart_.assign(cells + 1, 0);
  for (const Leaf& leaf : leaves_) {
    const CellRange range = CellsOf(leaf.box);
    for (int32 row = range.lowRow; row <= range.highRow; ++row) {
      for (int32 column = range.lowColumn; column <= range.highColumn; ++column)
        ++cellStart_[static_cast<size_t>(row * columns_ + column) + 1];
    }
  }
  for (size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
  cellLeaves_.resize(static_cast<size_t>(cellStart_[cells]));
  std::vector<int32> filled(cellStart_.begin(), cellStart_.end() - 1);
  for (size_t place = 0; place < leaves_.size(); ++place) {
    const CellRange range = CellsOf(leaves_[place].box);
    for (int32 row = range.lowRow; row <= range.highRow; ++row) {
      for (int32 column = range.lowColumn; column <= range.highColumn; ++column) {
        int32& next = filled[static_cast<size_t>(row * columns_ + column)];
        cellLeaves_[static_cast<size_t>(next++)] = static_cast<int32>(place);
      }
    }
  }
}

}  // namespace platform
