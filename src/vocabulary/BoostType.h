#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The three boosts; a boost's stored count lives under the value's name.
enum class BoostType : int32_t { FiveBallsBoost = 0, ColorBallBoost = 1, FireBallBoost = 2 };

// The name of the value, which is also the boost's persistent key; none for
// a value outside the three.
constexpr std::optional<std::string_view> BoostTypeName(BoostType type) {
  switch (type) {
    case BoostType::FiveBallsBoost:
      return "FiveBallsBoost";
    case BoostType::ColorBallBoost:
      return "ColorBallBoost";
    case BoostType::FireBallBoost:
      return "FireBallBoost";
  }
  return std::nullopt;
}
