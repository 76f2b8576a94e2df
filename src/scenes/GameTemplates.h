#pragma once

#include "platform/Math.h"
#include "platform/Resources.h"

// The templates of the grid: cells, balls and the spider, and the numbers
// the "game" scene needs to place them.
namespace GameTemplates {

// --- Layout of the field (world units) ---
inline constexpr int kColumns = 11;
inline constexpr float kCellSpacingX = 0.67f;
inline constexpr float kRowSpacingY = 0.58f;
inline constexpr float kOddRowShift = 0.33f;
// Creator's x that centres the 11 columns (odd rows included) on x = 0.
inline constexpr float kCreatorX = -(kCellSpacingX * (kColumns - 1) + kOddRowShift) / 2;
inline constexpr float kCameraHalfWidth = 4.0f;
inline constexpr float kCameraHalfHeight = 7.1f;
inline constexpr float kTopBorderStopY = 5.0f;
inline constexpr float kShotReleaseMinY = -1.5f;
inline constexpr float kFallenBallRemoveY = -16.0f;

// --- Balls ---
inline constexpr float kBallDrawSize = 0.68f;
inline constexpr float kBallCircleRadius = 0.3f;
inline constexpr platform::Vec2 kBallBoxSize{0.5f, 0.5f};
inline constexpr int kGridBallLayer = 9;
inline constexpr int kMeshLayer = 10;
inline constexpr int kCatapultBallLayer = 17;
inline constexpr int kBallSortingOrder = 1;

// --- Cells ---
// The cell's trigger box, before the lattice scale (0.67, 0.58) is applied.
inline constexpr platform::Vec2 kCellBoxSize{1.0f, 1.0f};

// --- Spider placeholder ---
inline constexpr float kSpiderDrawSize = 1.0f;

// A grid cell: tag "Mesh", layer 10, a box trigger (off until a search), a Grid.
platform::Template MeshCell();
// "ball_hd": a ball with its looks, box trigger, circle collider, ball,
// bouncer and ColorBallScript. The builder sets layer, tag and colour.
platform::Template Ball();
// "bug_hd": the spider placeholder.
platform::Template Spider();

}  // namespace GameTemplates
