#pragma once

#include <cstddef>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Ref.h"

// The grid balls of a freshly built field, by their cell. On the lattice a
// ball touches only the six cells around its own (odd rows sit half a cell to
// the right), so its neighbour list follows from the indices alone: the same
// list the overlap search would give, without asking the physics world.
class LatticeNeighbours {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;
  using ObjectList = std::vector<ObjectRef>;

  LatticeNeighbours(int rows, int columns);

  // Cells outside the lattice are ignored.
  void Place(int row, int col, platform::GameObject* gridBall);
  // The ball in the cell, or nullptr.
  platform::GameObject* At(int row, int col) const;
  // What SupportSearch::NearBalls gives at the ball's centre on the built field.
  ObjectList Near(int row, int col) const;
  // Hands every placed ball its list.
  void ConnectAll() const;

 private:
  std::vector<platform::GameObject*> Touching(int row, int col) const;

  int rows_;
  int columns_;
  std::vector<platform::GameObject*> cells_;
};
