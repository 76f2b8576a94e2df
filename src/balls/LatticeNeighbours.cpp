#include "balls/LatticeNeighbours.h"

#include <algorithm>

#include "balls/SupportSearch.h"
#include "balls/ball.h"
#include "platform/Collider2D.h"

LatticeNeighbours::LatticeNeighbours(int rows, int columns)
    : rows_(std::max(rows, 0)),
      columns_(std::max(columns, 0)),
      cells_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_), nullptr) {}

void LatticeNeighbours::Place(int row, int col, platform::GameObject* gridBall) {
  if (row < 0 || col < 0 || row >= rows_ || col >= columns_) return;
  cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
         static_cast<std::size_t>(col)] = gridBall;
}

platform::GameObject* LatticeNeighbours::At(int row, int col) const {
  if (row < 0 || col < 0 || row >= rows_ || col >= columns_) return nullptr;
  return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                static_cast<std::size_t>(col)];
}

// The ball itself and the six around it, in the order they were made.
std::vector<platform::GameObject*> LatticeNeighbours::Touching(int row, int col) const {
  const int shift = row % 2 == 0 ? -1 : 0;
  const int around[][2] = {{row, col},
                           {row, col - 1},
                           {row, col + 1},
                           {row - 1, col + shift},
                           {row - 1, col + shift + 1},
                           {row + 1, col + shift},
                           {row + 1, col + shift + 1}};
  std::vector<platform::GameObject*> touching;
  for (const auto& cell : around) {
    platform::GameObject* object = At(cell[0], cell[1]);
    if (object && object->activeInHierarchy() && object->layer() == SupportSearch::kGridBallLayer) {
      touching.push_back(object);
    }
  }
  std::sort(touching.begin(), touching.end(),
            [](const platform::GameObject* a, const platform::GameObject* b) {
              return a->creationIndex() < b->creationIndex();
            });
  return touching;
}

// Every live collider of a touching ball reaches the search circle, so each
// counts once, as the overlap search counts it.
LatticeNeighbours::ObjectList LatticeNeighbours::Near(int row, int col) const {
  ObjectList near;
  for (platform::GameObject* object : Touching(row, col)) {
    for (const platform::Collider2D* collider : object->GetComponents<platform::Collider2D>()) {
      if (near.size() >= SupportSearch::kMaxNeighbours) return near;
      if (collider->isActiveAndEnabled()) near.emplace_back(object);
    }
  }
  return near;
}

void LatticeNeighbours::ConnectAll() const {
  for (int row = 0; row < rows_; ++row) {
    for (int col = 0; col < columns_; ++col) {
      platform::GameObject* object = At(row, col);
      ball* gridBall = object ? object->GetComponent<ball>() : nullptr;
      if (!gridBall || !object->activeInHierarchy() ||
          object->layer() != SupportSearch::kGridBallLayer) {
        continue;
      }
      gridBall->nearBalls = Near(row, col);
      gridBall->countNEarBalls = static_cast<int32_t>(gridBall->nearBalls.size());
    }
  }
}
