#pragma once

#include <string_view>

#include "levels/creatorBall.h"
#include "platform/Math.h"
#include "platform/Resources.h"
#include "vocabulary/GameLayers.h"

// The templates of the grid: cells, balls and the spider, and the numbers
// the "game" scene needs to place them.
namespace GameTemplates {

// --- Layout of the field (world units) ---
inline constexpr int kColumns = 11;
inline constexpr float kCellSpacingX = creatorBall::kCellScale.x;
inline constexpr float kRowSpacingY = creatorBall::kCellScale.y;
inline constexpr float kOddRowShift = creatorBall::kOddRowShift;
// Creator's x that centres the 11 columns (odd rows included) on x = 0.
inline constexpr float kCreatorX = -(kCellSpacingX * (kColumns - 1) + kOddRowShift) / 2;
// "TopBorder" comes down to the line the grid builder stops its scroll at.
inline constexpr float kTopBorderStopY = creatorBall::kTopBorderStop;

// --- Balls ---
inline constexpr float kBallDrawSize = 0.68f;
inline constexpr float kBallCircleRadius = 0.3f;
inline constexpr platform::Vec2 kBallBoxSize{0.5f, 0.5f};
inline constexpr int kGridBallLayer = GameLayers::kBall;
inline constexpr int kMeshLayer = GameLayers::kMesh;
inline constexpr int kCatapultBallLayer = GameLayers::kNewBall;
inline constexpr int kBallSortingOrder = 1;
// The star on a target ball, at its lower right.
inline constexpr float kTargetBadgeSize = 0.3f;
inline constexpr platform::Vec3 kTargetBadgeOffset{0.17f, -0.15f, 0};
// The looks of the two boost balls: the colour-ball blast and the fire ball.
inline constexpr std::string_view kColorBoostSprite = "ball_boost_color";
inline constexpr std::string_view kFireBoostSprite = "ball_boost_fire";

// --- Cells ---
// The cell's trigger box, before the lattice scale (0.67, 0.58) is applied.
inline constexpr platform::Vec2 kCellBoxSize{1.0f, 1.0f};

// --- Spider ---
inline constexpr float kSpiderDrawSize = 1.0f;
// The body and the tops of the legs; falling balls strike it there.
inline constexpr float kSpiderRadius = 0.3f;

// --- Effects and markers ---
inline constexpr std::string_view kBubbleExplosionPath = "Particles/BubbleExplosion";
inline constexpr std::string_view kTargetStarPath = "Prefabs/TargetStar";
// A popped ball's burst: droplets fly out, slow down and fade.
inline constexpr int kBurstPieces = 8;
inline constexpr float kBurstPieceSize = 0.26f;
inline constexpr float kBurstPieceSmallSize = 0.17f;
inline constexpr float kBurstSpeed = 3.2f;
inline constexpr float kBurstDrag = 3.0f;
inline constexpr float kBurstPieceLifetime = 0.55f;
inline constexpr float kBurstFadeFrom = 0.45f;
inline constexpr float kBurstLifetime = 1.0f;
inline constexpr platform::Color kBurstTint{0.8f, 0.93f, 1.0f, 1.0f};
// The top-row target marker.
inline constexpr float kTargetStarSize = 0.36f;
inline constexpr float kTargetCounterIconSize = 0.6f;
inline constexpr int kEffectSortingOrder = 2;

// A grid cell: tag "Mesh", layer 10, a box trigger (off until a search), a Grid.
platform::Template MeshCell();
// "ball_hd": a ball with its looks, box trigger, circle collider, ball,
// bouncer and ColorBallScript. The builder sets layer, tag and colour.
platform::Template Ball();
// "bug_hd": the spider, in three looks by kind.
platform::Template Spider();
// "Particles/BubbleExplosion": the burst a popped ball leaves; it removes itself.
platform::Template BubbleExplosion();
// "Prefabs/TargetStar": the target marker; the star sprite is on its child.
platform::Template TargetStar();
// Registers the two templates above under their resource paths.
void RegisterResourceTemplates();

}  // namespace GameTemplates
