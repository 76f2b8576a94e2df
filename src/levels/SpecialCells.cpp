/*
 * Ties each special ball's map letter to its code, tag and sprite in one table that both lookups
 * and the letter list search, so they cannot disagree.
 */
#include "levels/SpecialCells.h"

#include <array>

#include "vocabulary/ObjectNames.h"

namespace special_cells {

namespace {

// Letters and codes must stay unique, because the lookups return the first match. The array size
// has to grow with a new row.
constexpr std::array<SpecialCell, 6> kCells{{
    {'R', kRainbow, "rainbow", tags::kRainbow, "ball_rainbow"},
    {'L', kLight, "light", tags::kLight, "ball_light"},
    {'C', kCloud, "cloud", tags::kCloud, "ball_cloud"},
    {'H', kBlackHole, "black hole", tags::kBlackHole, "ball_black_hole"},
    {'E', kEmpty, "stone", tags::kEmpty, "ball_empty"},
    {'A', kAnimal, "animal", tags::kAnimal, "ball_animal"},
}};

}  // namespace

std::span<const SpecialCell> All() { return kCells; }

const SpecialCell* OfLetter(char letter) {
  for (const SpecialCell& cell : kCells) {
    if (cell.letter == letter) return &cell;
  }
  return nullptr;
}

const SpecialCell* OfCode(int code) {
  for (const SpecialCell& cell : kCells) {
    if (cell.code == code) return &cell;
  }
  return nullptr;
}

// Follows table order without a trailing comma: "R, L, C, H, E, A".
std::string KnownLetters() {
  std::string known;
  for (const SpecialCell& cell : kCells) {
    if (!known.empty()) known += ", ";
    known += cell.letter;
  }
  return known;
}

}  // namespace special_cells
