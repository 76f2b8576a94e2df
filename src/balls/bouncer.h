#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "balls/BallMover.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "vocabulary/GameLayers.h"

// Moves a ball by short tweens (into the catapult, between boxes, one row
// down when the grid drops) and remembers the row offset of its cell.
class bouncer : public BallMover {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;
  using ObjectList = std::vector<ObjectRef>;

  static constexpr float kMoveSeconds = 0.3f;
  // In Win the leftover balls move at once.
  static constexpr float kImmediateSeconds = 0.00001f;
  // Cells searched around a ball when the grid drops one row.
  static constexpr float kDropSearchRadius = 0.5f;
  static constexpr float kDropCellDistance = 0.9f;
  static constexpr float kLowerRowMargin = 0.1f;
  static constexpr int kBallLayer = GameLayers::kBall;
  static constexpr int kMeshLayer = GameLayers::kMesh;

  platform::Vec3 tempPosition{};
  platform::Vec3 targetPrepare{};
  bool isPaused = false;
  bool startBounce = false;
  float startTime = 0;
  // Row offset of the cell that took the ball (set by the snap).
  float offset = 0;
  ObjectList nearBalls;
  int32_t countNEarBalls = 0;

  void Start() override;

  // A 0.3 s move into the catapult; on arrival the ball may be shot.
  void bounceToCatapult(platform::Vec3 vector3) override;
  // A 0.3 s move in Playing, an immediate one in Win, none otherwise.
  void bounceTo(platform::Vec3 vector3) override;
  // Tween completion of the move into the catapult.
  void newBall();
  void delayedBonceToCatapultCoroutine();
  platform::Routine bonceToCatapultCoroutine();
  platform::Routine bonceCoroutine();
  // One row down onto the first lower cell near the ball.
  void dropDown();

  // Twins of the ball helpers.
  bool checkNearestBall(ObjectList& b);
  void connectNearBalls();
  static ObjectList& addFrom(const ObjectList& b, ObjectList& b2);
  static bool findInArray(const ObjectList& b, const platform::GameObject* destObj);

  bool CallMethod(std::string_view method) override;

 private:
  void RecordMoveTo(platform::Vec3 destination);
};
