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
  // The overlap search on the ball layer would find the cell's ball.
  bool Findable(int row, int col) const;
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  // Hands every placed ball the list SupportSearch::NearBalls would find at its centre.
  void ConnectAll() const;

 private:
  std::size_t Index(int row, int col) const;
  // The colliders by which the overlap search would find a grid ball.
  static int FindableColliders(const platform::GameObject* object);
  std::vector<int> FindableColliders() const;
  std::vector<std::size_t> Touching(int row, int col, const std::vector<int>& findable) const;
  ObjectList Near(int row, int col, const std::vector<int>& findable) const;

  int rows_;
  int columns_;
  std::vector<platform::GameObject*> cells_;
};
