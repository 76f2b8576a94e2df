#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"

// The simulator's built-in player: given the field as it stands and the
// colour in the catapult, it picks the free cell a shot should go to and the
// point to release at. It only looks; the same field always gets the same aim.
class AimBot {
 public:
  // What a ball does besides its colour.
  enum class Kind { Plain, Rainbow, Light, BlackHole, Animal, Other };

  // One lattice cell; `colour` is empty when the cell is free, a special
  // ball's tag when it has no colour of its own.
  struct Cell {
    int row = 0;
    int col = 0;
    platform::Vec2 at{};
    std::string colour;
    Kind kind = Kind::Plain;
    // Holds the field up: hangs from the top edge, or is the chicken of a wheel.
    bool anchor = false;
    // A top-row target of a level won by clearing the top.
    bool target = false;
  };

  struct Field {
    platform::Vec2 catapult{};
    // Where a shot's centre turns at the side walls.
    float leftWall = 0;
    float rightWall = 0;
    // The shot stops at the top edge: a free top-row cell can be aimed at.
    bool topStops = true;
    std::string shotColour;
    std::vector<Cell> cells;
  };

  struct Aim {
    int row = 0;
    int col = 0;
    // Where to release: the cell's centre, or the wall point of a bank shot.
    platform::Vec2 point{};
    bool bounce = false;
    int score = 0;
  };

  // Centres closer than this are neighbours in the lattice (spacing ~0.67).
  static constexpr float kNeighbourDistance = 0.8f;
  // A flying ball hits any ball whose centre passes closer than two radii;
  // a little less, so a path that grazes the target's neighbours still counts.
  static constexpr float kBlockDistance = 0.55f;
  // Releases at or below this height do not shoot.
  static constexpr float kLowestRelease = -1.4f;

  // The best reachable cell; nothing when the field offers no cell at all.
  static std::optional<Aim> Choose(const Field& field);

 private:
  struct Reach {
    platform::Vec2 point{};
    bool bounce = false;
  };

  explicit AimBot(const Field& field);

  std::optional<Aim> Best() const;
  bool Candidate(size_t cell) const;
  int Score(size_t cell) const;
  std::vector<size_t> GroupJoined(size_t cell) const;
  // The balls, and among them the animals, that no longer hang once `popped` is gone.
  struct Fall {
    int balls = 0;
    int animals = 0;
  };
  Fall FallenAfter(const std::vector<size_t>& popped) const;
  bool Joins(size_t cell) const;
  bool Next(size_t cell, Kind kind) const;
  // The lights beside the cell pop with the shot and take their rows along.
  std::vector<size_t> LightsCleared(size_t cell) const;
  std::optional<Reach> ReachOf(size_t cell) const;
  std::optional<Reach> BankShot(platform::Vec2 to, float wall, size_t cell) const;
  bool StopsAt(platform::Vec2 from, platform::Vec2 to, size_t cell) const;
  bool PathClear(platform::Vec2 from, platform::Vec2 to) const;

  const Field& field_;
  // For every cell, the occupied cells next to it.
  std::vector<std::vector<size_t>> neighbours_;
  std::vector<size_t> occupied_;
};
