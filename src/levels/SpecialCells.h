#pragma once

#include <span>
#include <string>
#include <string_view>

// The special balls a level places by letter. The one-digit cell codes 0-7
// keep their meaning; each letter stands for a code from 10 up in LevelData::map,
// so no old file reads differently and 8 and 9 stay free.
namespace special_cells {

struct SpecialCell {
  char letter;
  int code;
  // For messages and the level README.
  std::string_view what;
  std::string_view tag;
  std::string_view sprite;
};

inline constexpr int kRainbow = 10;
inline constexpr int kLight = 11;
inline constexpr int kCloud = 12;
inline constexpr int kBlackHole = 13;
inline constexpr int kEmpty = 14;
inline constexpr int kAnimal = 15;

std::span<const SpecialCell> All();
// Nothing for a letter or code that names no special ball.
const SpecialCell* OfLetter(char letter);
const SpecialCell* OfCode(int code);
// "R, L, C, ..." for a refusal.
std::string KnownLetters();

}  // namespace special_cells
