#pragma once

namespace platform {

// Where a block of text sits relative to its box (Text) or its object's
// position (TextMesh).
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// The anchor as fractions of the box: (0, 0) lower-left, (1, 1) upper-right.
constexpr float AnchorFractionX(TextAnchor a) {
  return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
constexpr float AnchorFractionY(TextAnchor a) {
  const int row = static_cast<int>(a) / 3;
  return 1.0f - static_cast<float>(row) * 0.5f;
}

}  // namespace platform
