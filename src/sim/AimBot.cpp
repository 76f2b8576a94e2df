#include "sim/AimBot.h"

#include <algorithm>
#include <cmath>

using platform::Vec2;

namespace {

// A popping shot is worth far more than any pair it could make; what falls
// with it and top-row targets it clears count on top.
constexpr int kPopPoints = 10;
constexpr int kFallPoints = 6;
constexpr int kTargetPoints = 15;
// An animal rescued is what an Animals level is about.
constexpr int kAnimalPoints = 25;
// A black hole swallows the shot that touches it: a move for nothing.
constexpr int kSwallowedPoints = -20;
// Balls of a light's row lie this close to its height.
constexpr float kSameRow = 0.2f;
// A shot that pops nothing: beside one ball of its colour, a pair for later.
constexpr int kPairPoints = 4;
// A bank shot lands less surely than a straight one.
constexpr int kBouncePenalty = 3;
constexpr size_t kPopsFrom = 3;
// How far towards a neighbour an off-centre aim leans, as a share of the way.
constexpr float kNudge = 0.2f;
// Past the spot, the shot must come this close to a neighbour's centre
// (two radii, a little less) within this distance, or it misses the field.
constexpr float kContactDistance = 0.58f;
constexpr float kOvershoot = 0.7f;

float DistanceToSegment(Vec2 point, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float length = ab.SqrLength();
  float t = length > 0 ? Vec2::Dot(point - a, ab) / length : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  return Vec2::Distance(point, a + ab * t);
}

}  // namespace

std::optional<AimBot::Aim> AimBot::Choose(const Field& field) { return AimBot(field).Best(); }

AimBot::AimBot(const Field& field) : field_(field), neighbours_(field.cells.size()) {
  for (size_t i = 0; i < field.cells.size(); ++i) {
    if (!field.cells[i].colour.empty()) occupied_.push_back(i);
  }
  for (size_t i = 0; i < field.cells.size(); ++i) {
    for (size_t j : occupied_) {
      const float apart = Vec2::Distance(field.cells[i].at, field.cells[j].at);
      if (i != j && apart < kNeighbourDistance) neighbours_[i].push_back(j);
    }
  }
}

// Cells are weighed in the order given; a later cell must score higher, or
// tie and sit higher, to win. A blocked cell is the last resort.
std::optional<AimBot::Aim> AimBot::Best() const {
  struct Pick {
    Aim aim;
    float height = 0;
    bool Beats(const std::optional<Pick>& other) const {
      if (!other) return true;
      if (aim.score != other->aim.score) return aim.score > other->aim.score;
      return height > other->height;
    }
  };
  std::optional<Pick> best;
  std::optional<Pick> blocked;
  for (size_t i = 0; i < field_.cells.size(); ++i) {
    if (!Candidate(i)) continue;
    const Cell& cell = field_.cells[i];
    Pick pick{{cell.row, cell.col, cell.at, false, Score(i)}, cell.at.y};
    if (const std::optional<Reach> reach = ReachOf(i)) {
      pick.aim.point = reach->point;
      pick.aim.bounce = reach->bounce;
      if (reach->bounce) pick.aim.score -= kBouncePenalty;
      if (pick.Beats(best)) best = pick;
    } else if (pick.Beats(blocked)) {
      blocked = pick;
    }
  }
  if (best) return best->aim;
  if (blocked) return blocked->aim;
  return std::nullopt;
}

// A free cell a shot can stop in: beside a ball, or under the top edge.
bool AimBot::Candidate(size_t cell) const {
  const Cell& c = field_.cells[cell];
  if (!c.colour.empty() || c.at.y <= kLowestRelease) return false;
  if (c.at.x < field_.leftWall - kBlockDistance || c.at.x > field_.rightWall + kBlockDistance) {
    return false;
  }
  return !neighbours_[cell].empty() || (field_.topStops && c.anchor);
}

int AimBot::Score(size_t cell) const {
  if (Next(cell, Kind::BlackHole)) return kSwallowedPoints;
  std::vector<size_t> popped = GroupJoined(cell);
  const bool pops = popped.size() + 1 >= kPopsFrom;
  const std::vector<size_t> lit = LightsCleared(cell);
  if (!pops && lit.empty()) return static_cast<int>(popped.size()) * kPairPoints;
  if (!pops) popped.clear();
  popped.insert(popped.end(), lit.begin(), lit.end());
  int targets = field_.cells[cell].target ? 1 : 0;
  for (size_t member : popped) targets += field_.cells[member].target ? 1 : 0;
  const Fall fall = FallenAfter(popped);
  return kPopPoints * static_cast<int>(popped.size() + 1) + kFallPoints * fall.balls +
         kAnimalPoints * fall.animals + kTargetPoints * targets;
}

bool AimBot::Joins(size_t cell) const {
  const Cell& c = field_.cells[cell];
  return c.kind == Kind::Rainbow || (c.kind == Kind::Plain && c.colour == field_.shotColour);
}

bool AimBot::Next(size_t cell, Kind kind) const {
  return std::any_of(neighbours_[cell].begin(), neighbours_[cell].end(),
                     [&](size_t next) { return field_.cells[next].kind == kind; });
}

std::vector<size_t> AimBot::LightsCleared(size_t cell) const {
  std::vector<size_t> cleared;
  for (size_t light : neighbours_[cell]) {
    if (field_.cells[light].kind != Kind::Light) continue;
    for (size_t i : occupied_) {
      if (std::abs(field_.cells[i].at.y - field_.cells[light].at.y) < kSameRow &&
          std::find(cleared.begin(), cleared.end(), i) == cleared.end()) {
        cleared.push_back(i);
      }
    }
  }
  return cleared;
}

// The balls of the shot's colour (and rainbows) connected to the cell, which pop with the shot.
std::vector<size_t> AimBot::GroupJoined(size_t cell) const {
  std::vector<size_t> group;
  std::vector<bool> seen(field_.cells.size(), false);
  std::vector<size_t> open{cell};
  seen[cell] = true;
  while (!open.empty()) {
    const size_t at = open.back();
    open.pop_back();
    for (size_t next : neighbours_[at]) {
      if (seen[next] || !Joins(next)) continue;
      seen[next] = true;
      group.push_back(next);
      open.push_back(next);
    }
  }
  return group;
}

AimBot::Fall AimBot::FallenAfter(const std::vector<size_t>& popped) const {
  std::vector<bool> gone(field_.cells.size(), false);
  for (size_t i : popped) gone[i] = true;
  std::vector<bool> held(field_.cells.size(), false);
  std::vector<size_t> open;
  for (size_t i : occupied_) {
    if (!gone[i] && field_.cells[i].anchor) {
      held[i] = true;
      open.push_back(i);
    }
  }
  while (!open.empty()) {
    const size_t at = open.back();
    open.pop_back();
    for (size_t next : neighbours_[at]) {
      if (gone[next] || held[next]) continue;
      held[next] = true;
      open.push_back(next);
    }
  }
  Fall fall;
  for (size_t i : occupied_) {
    if (gone[i] || held[i]) continue;
    ++fall.balls;
    if (field_.cells[i].kind == Kind::Animal) ++fall.animals;
  }
  return fall;
}

// Straight if nothing is in the way, else off the wall on the cell's side,
// then the other; first at the cell's centre, then a little towards each
// neighbour, for a cell beside its neighbours that a centred shot would pass.
std::optional<AimBot::Reach> AimBot::ReachOf(size_t cell) const {
  const Vec2 centre = field_.cells[cell].at;
  std::vector<Vec2> spots{centre};
  for (size_t next : neighbours_[cell]) {
    spots.push_back(centre + (field_.cells[next].at - centre) * kNudge);
  }
  const bool leftFirst = centre.x < field_.catapult.x;
  const float first = leftFirst ? field_.leftWall : field_.rightWall;
  const float second = leftFirst ? field_.rightWall : field_.leftWall;
  for (Vec2 spot : spots) {
    if (PathClear(field_.catapult, spot) && StopsAt(field_.catapult, spot, cell)) {
      return Reach{spot, false};
    }
  }
  for (float wall : {first, second}) {
    for (Vec2 spot : spots) {
      if (std::optional<Reach> bank = BankShot(spot, wall, cell)) return bank;
    }
  }
  return std::nullopt;
}

// Aims at the mirror image of the spot behind the wall; the release goes at
// the point where the path meets the wall, which lies on the same line.
std::optional<AimBot::Reach> AimBot::BankShot(Vec2 to, float wall, size_t cell) const {
  const Vec2 from = field_.catapult;
  const Vec2 mirrored{2 * wall - to.x, to.y};
  const Vec2 path = mirrored - from;
  if (std::abs(path.x) < 1e-4f) return std::nullopt;
  const float along = (wall - from.x) / path.x;
  if (along <= 0 || along >= 1) return std::nullopt;
  const Vec2 bounce = from + path * along;
  if (bounce.y <= kLowestRelease) return std::nullopt;
  if (!PathClear(from, bounce) || !PathClear(bounce, to) || !StopsAt(bounce, to, cell)) {
    return std::nullopt;
  }
  return Reach{bounce, true};
}

// A shot that reaches the spot must touch something there, or it flies on.
bool AimBot::StopsAt(Vec2 from, Vec2 to, size_t cell) const {
  if (field_.topStops && field_.cells[cell].anchor) return true;
  const Vec2 beyond = to + (to - from).Normalized() * kOvershoot;
  return std::any_of(neighbours_[cell].begin(), neighbours_[cell].end(), [&](size_t next) {
    return DistanceToSegment(field_.cells[next].at, to, beyond) < kContactDistance;
  });
}

bool AimBot::PathClear(Vec2 from, Vec2 to) const {
  return std::none_of(occupied_.begin(), occupied_.end(), [&](size_t i) {
    return DistanceToSegment(field_.cells[i].at, from, to) < kBlockDistance;
  });
}
