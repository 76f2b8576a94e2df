/*
 * Works out from a table of cells which balls touch, and writes the result into the balls. Place
 * fills the table; ConnectAll then counts the usable colliders once and builds each ball's list
 * through Touching and Near. The table holds plain pointers it does not own, so the balls must
 * still exist when it is read.
 */
#include "balls/LatticeNeighbours.h"

#include <algorithm>

#include "balls/SupportSearch.h"
#include "balls/ball.h"
#include "platform/Collider2D.h"

// Negative sizes become 0, which gives an empty table. cells_ is sized from rows_ and columns_, so
// it must stay declared after them.
LatticeNeighbours::LatticeNeighbours(int rows, int columns)
    : rows_(std::max(rows, 0)),
      columns_(std::max(columns, 0)),
      cells_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_), nullptr) {}

// Stored row by row: with 10 columns, row 2 and column 3 give 23. There is no range check, so
// callers make it first.
std::size_t LatticeNeighbours::Index(int row, int col) const {
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
         static_cast<std::size_t>(col);
}

void LatticeNeighbours::Place(int row, int col, platform::GameObject* gridBall) {
  if (row < 0 || col < 0 || row >= rows_ || col >= columns_) return;
  cells_[Index(row, col)] = gridBall;
}

platform::GameObject* LatticeNeighbours::At(int row, int col) const {
  if (row < 0 || col < 0 || row >= rows_ || col >= columns_) return nullptr;
  return cells_[Index(row, col)];
}

int LatticeNeighbours::FindableColliders(const platform::GameObject* object) {
  if (!object || !object->activeInHierarchy() || object->layer() != SupportSearch::kGridBallLayer) {
    return 0;
  }
  int count = 0;
  for (const platform::Collider2D* collider : object->GetComponents<platform::Collider2D>())
    count += collider->isActiveAndEnabled() ? 1 : 0;
  return count;
}

bool LatticeNeighbours::Findable(int row, int col) const {
  return FindableColliders(At(row, col)) > 0;
}

// Counted once up front, since a ball is looked at for its own cell and again for up to six
// neighbours.
std::vector<int> LatticeNeighbours::FindableColliders() const {
  std::vector<int> findable(cells_.size(), 0);
  for (std::size_t i = 0; i < cells_.size(); ++i) findable[i] = FindableColliders(cells_[i]);
  return findable;
}

// The ball itself and the six around it, in the order they were made.
std::vector<std::size_t> LatticeNeighbours::Touching(int row, int col,
                                                     const std::vector<int>& findable) const {
  // Odd rows sit half a cell to the right, so the columns touched differ: cell (2, 3) touches
  // columns 2 and 3 of rows 1 and 3, while cell (3, 3) touches columns 3 and 4 of rows 2 and 4.
  const int shift = row % 2 == 0 ? -1 : 0;
  const int around[][2] = {{row, col},
                           {row, col - 1},
                           {row, col + 1},
                           {row - 1, col + shift},
                           {row - 1, col + shift + 1},
                           {row + 1, col + shift},
                           {row + 1, col + shift + 1}};
  std::vector<std::size_t> touching;
  for (const auto& cell : around) {
    // At returns null for an empty cell and for one over the edge, so Index only gets valid
    // coordinates.
    if (!At(cell[0], cell[1])) continue;
    const std::size_t index = Index(cell[0], cell[1]);
    if (findable[index] > 0) touching.push_back(index);
  }
  // Near cuts its list short, so this order also decides which balls are kept.
  std::sort(touching.begin(), touching.end(), [this](std::size_t a, std::size_t b) {
    return cells_[a]->creationIndex() < cells_[b]->creationIndex();
  });
  return touching;
}

// Every live collider of a touching ball reaches the search circle, so the
// ball comes once per collider, as the overlap search lists it.
LatticeNeighbours::ObjectList LatticeNeighbours::Near(int row, int col,
                                                      const std::vector<int>& findable) const {
  ObjectList near;
  for (std::size_t index : Touching(row, col, findable)) {
    for (int i = 0; i < findable[index]; ++i) {
      // Seven balls with two colliders each would give 14 entries; the list ends at 8, after the
      // fourth ball.
      if (near.size() >= SupportSearch::kMaxNeighbours) return near;
      near.emplace_back(cells_[index]);
    }
  }
  return near;
}

void LatticeNeighbours::ConnectAll() const {
  const std::vector<int> findable = FindableColliders();
  for (int row = 0; row < rows_; ++row) {
    for (int col = 0; col < columns_; ++col) {
      platform::GameObject* object = At(row, col);
      if (!object || !object->activeInHierarchy() ||
          object->layer() != SupportSearch::kGridBallLayer) {
        continue;
      }
      ball* gridBall = object->GetComponent<ball>();
      if (!gridBall) continue;
      gridBall->nearBalls = Near(row, col, findable);
      // The count takes in the ball itself, if findable, and its repeats; CheckNearestBall skips
      // the ball's own entry.
      gridBall->countNEarBalls = static_cast<int32_t>(gridBall->nearBalls.size());
    }
  }
}
