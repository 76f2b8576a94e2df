#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "balls/BallState.h"
#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "vocabulary/BoostType.h"
#include "vocabulary/GameLayers.h"

// Every bubble: the ready ball in the catapult, the shot in flight, a ball of
// the grid (behaviour switched off, called directly), a falling ball.
// ball.cpp: start-up, launch, flight, contacts, the cell search and the snap.
// ballMatching.cpp: the match check, popping and the hit animation.
// ballFalling.cpp: neighbour lists, the support search and the fall.
// ballSpecials.cpp: boost balls, the blast, lights, clouds and fireworks.
class ball : public BallState {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;
  using ObjectList = std::vector<ObjectRef>;

  // Where the cell search starts looking from: below anything on the field.
  static constexpr platform::Vec3 kNoMeshPos{-1000, -1000, -10};
  static constexpr int32_t kFireBallLimit = 10;
  // The box trigger a stopped or grid ball gets.
  static constexpr platform::Vec2 kGridBoxSize{0.5f, 0.5f};

  // Physics layers the ball moves between.
  static constexpr int kPoppedLayer = GameLayers::kDefault;
  static constexpr int kGridBallLayer = GameLayers::kBall;
  static constexpr int kMeshLayer = GameLayers::kMesh;
  static constexpr int kFallingLayer = GameLayers::kFalling;
  static constexpr int kCrossBorderLayer = GameLayers::kCrossBorder;
  static constexpr int kCatapultLayer = GameLayers::kNewBall;

  // Flight: the speed band and the push that keeps a flat shot climbing.
  static constexpr float kMaxSpeed = 20;
  static constexpr float kMinSpeed = 15;
  static constexpr float kMinVerticalSpeed = 1.5f;
  static constexpr float kVerticalPush = 1.7f;
  // A release at or below this height is the player reaching for the catapult, not a shot.
  static constexpr float kReleaseMinY = -1.5f;
  // A fire ball beyond these heights has left the field.
  static constexpr float kFireBallLowY = -10;
  static constexpr float kFireBallHighY = 5;
  static constexpr float kSideBounceGuardSeconds = 0.1f;

  // Popping.
  static constexpr float kMatchPopSeconds = 0.00001f;
  static constexpr float kFireBallPopSeconds = 1e-12f;
  static constexpr int32_t kPopScore = 10;

  // --- Fields ---
  // The flags its cell and its mover read (setTarget, mesh, newBall,
  // destroyed, NotSorting) are BallState's.
  // Looks of the boosts: 0 the colour-ball blast, 1 the fire ball.
  std::vector<std::string> boosts;
  bool isTarget = false;
  platform::Vec2 speed{250, 250};
  platform::Vec3 target{};
  platform::Vec2 worldPos{};
  float startTime = 0;
  bool findMesh = false;
  platform::Vec3 dropTarget{};
  float mTouchOffsetX = 0;
  float mTouchOffsetY = 0;
  float xOffset = 0;
  float yOffset = 0;
  bool stopedBall = false;
  ObjectList fireballArray;
  ObjectList nearBalls;
  // "-Ball", the parent of every snapped ball.
  ObjectRef Meshes;
  int32_t countNEarBalls = 0;
  float bottomBorder = 0;
  float topBorder = 0;
  float leftBorder = 0;
  float rightBorder = 0;
  // Copies of the field controller's world limits; none without a field.
  float worldTop = std::numeric_limits<float>::max();
  float worldSide = std::numeric_limits<float>::max();
  bool isPaused = false;
  platform::Vec3 meshPos = kNoMeshPos;
  bool falling = false;
  // The animation player of "Rabbit", the character at the catapult.
  platform::Ref<platform::Animation> rabbit;
  int32_t HitBug = 0;
  bool fireBall = false;
  bool touchedTop = false;
  bool touchedSide = false;
  int32_t fireBallLimit = kFireBallLimit;
  bool launched = false;
  bool animStarted = false;

  // --- Properties ---
  // True switches the box collider and the sprite off first.
  void SetDestroyed(bool value);
  int32_t HitBug1() const { return HitBug; }
  // A count of 3 or more is not stored.
  void SetHitBug1(int32_t value);

  // --- Hooks ---
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(platform::Collider2D& other) override;
  void OnCollisionEnter(const platform::Collision2D& collision) override;
  bool CallMethod(std::string_view method) override;

  // --- Flight and snapping ---
  bool ClickOnGUI(platform::Vec3 pointer);
  void triggerEnter();
  void StopBall(bool pulltoMesh, platform::GameObject* otherBall);
  platform::Routine pullToMesh(ObjectRef otherBall);
  void CanceltouchedSide() { touchedSide = false; }
  void CheckBallCrossedBorder();
  platform::Routine FlyToTarget();
  platform::Routine AllowLaunchBall();

  // --- List helpers ---
  static bool findInArray(const ObjectList& b, const platform::GameObject* destObj);
  static ObjectList& addFrom(const ObjectList& b, ObjectList& b2);

  // --- Matching and popping ---
  void checkNearestColor();
  // `b` is shared: the caller may empty it while the pop runs.
  platform::Routine DestroyCor(std::shared_ptr<ObjectList> b, float popDelay);
  void DestroySingle(platform::GameObject* obj, float popDelay);
  platform::Routine explode();
  void growUp();
  void growUpPlaySound();
  void growUpDelayed();
  void SplashDestroy();
  void PlayHitAnim(platform::Vec3 newBallPos, ObjectList& animTable);
  void PlayHitAnimCorStart(platform::Vec3 newBallPos, float force, ObjectList& animTable);
  platform::Routine PlayHitAnimCor(platform::Vec3 newBallPos, float force);
  void changeNearestColor();
  // Stub: will play this ball's pop sound.
  void playPop() {}
  void destroy(const ObjectList& b, float popDelay);
  void destroy(platform::GameObject* obj);
  void destroy();

  // --- Support and falling ---
  void connectNearBalls();
  // After a search for the whole field has written `nearBalls`.
  void takeNearBalls();
  bool checkNearestBall(ObjectList& b);
  void StartFall();
  void PushBallAFterWin();

  // --- Special balls ---
  void SetBoost(BoostType boostType);
  void DestroyAround();
  void FindLight(platform::GameObject* activatedByBall);
  void DestroyLine();
  void CheckNearCloud();
  void ShowFirework();

 private:
  // Flight
  bool ReleasedForShot();
  void Launch();
  void RegulateFlight();
  void LeaveFieldIfFireBall();
  void HandleContact(platform::Collider2D& other);
  void HandleBallContact(platform::GameObject& other);
  void SwallowedBy(platform::GameObject& hole);
  void BurnOrStop(platform::GameObject& other);
  // One query of the cell search; true when a free cell was found.
  bool ExamineCells(platform::Vec2 centre, float radius, const ObjectRef& touched,
                    ObjectRef& busyMesh);
  void TakeCell(platform::GameObject& cell);
  void JoinGrid();

  // Popping
  // The layer change and the pop effect, shared by the list and single pops.
  static void StartPopOf(platform::GameObject& obj);
  bool PopCountedOnce();

  // Falling
  void FreeCell();
  void MakeFallingBody();

  // The cell at meshPos is beside the ball the shot touched.
  bool meshBesideTouched_ = false;
  // explode can be started twice on one ball (a pop asked for twice); it is counted once.
  bool popCounted_ = false;
  // The list pop runs on the shot ball, which pops first: its removal waits
  // for the list to end, or a big group would stop half popped and unscored.
  int listPopsRunning_ = 0;
  bool removeAfterListPop_ = false;
};
