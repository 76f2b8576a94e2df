#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Animation.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "progress/BoostType.h"

// Every bubble: the ready ball in the catapult, the shot in flight, a ball of
// the grid (behaviour switched off, called directly), a falling ball.
// This file holds the fields and the start-up; flight, contacts, matching,
// falling and the special balls come with their own work and are stubs here.
class ball : public platform::Behaviour {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;
  using ObjectList = std::vector<ObjectRef>;

  // Where the cell search starts looking from: below anything on the field.
  static constexpr platform::Vec3 kNoMeshPos{-1000, -1000, -10};
  static constexpr int32_t kFireBallLimit = 10;
  // The box trigger a stopped or grid ball gets.
  static constexpr platform::Vec2 kGridBoxSize{0.5f, 0.5f};

  // --- Fields, in the order the rules list them ---
  // Looks of the boosts: 0 the colour-ball blast, 1 the fire ball.
  std::vector<std::string> boosts;
  bool isTarget = false;
  platform::Vec2 speed{250, 250};
  platform::Vec3 target{};
  platform::Vec2 worldPos{};
  bool setTarget = false;
  float startTime = 0;
  // The cell holding the ball.
  ObjectRef mesh;
  bool findMesh = false;
  platform::Vec3 dropTarget{};
  // Ready in the catapult: may be shot.
  bool newBall = false;
  float mTouchOffsetX = 0;
  float mTouchOffsetY = 0;
  float xOffset = 0;
  float yOffset = 0;
  bool stopedBall = false;
  bool destroyed = false;
  bool NotSorting = false;
  ObjectList fireballArray;
  ObjectList nearBalls;
  // "-Ball", the parent of every snapped ball.
  ObjectRef Meshes;
  int32_t countNEarBalls = 0;
  float bottomBorder = 0;
  float topBorder = 0;
  float leftBorder = 0;
  float rightBorder = 0;
  bool isPaused = false;
  platform::Vec3 meshPos = kNoMeshPos;
  bool falling = false;
  // The animation player of "Rabbit", the character at the catapult.
  platform::Ref<platform::Animation> rabbit;
  int32_t HitBug = 0;
  bool fireBall = false;
  static inline int32_t fireworks = 0;
  bool touchedTop = false;
  bool touchedSide = false;
  int32_t fireBallLimit = kFireBallLimit;
  bool launched = false;
  bool animStarted = false;

  // --- Properties ---
  bool Destroyed() const { return destroyed; }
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
  void checkNextNearestColor(ObjectList& b, int32_t counter);
  // `b` is shared: the caller may empty it while the pop runs.
  platform::Routine DestroyCor(std::shared_ptr<ObjectList> b, float speed);
  void DestroySingle(platform::GameObject* obj, float speed);
  platform::Routine explode();
  void growUp();
  void growUpPlaySound();
  void growUpDelayed();
  void SplashDestroy();
  void PlayHitAnim(platform::Vec3 newBallPos, ObjectList& animTable);
  void PlayHitAnimCorStart(platform::Vec3 newBallPos, float force, ObjectList& animTable);
  platform::Routine PlayHitAnimCor(platform::Vec3 newBallPos, float force);
  void changeNearestColor();
  void playPop() {}
  void destroy(const ObjectList& b, float speed);
  void destroy(platform::GameObject* obj);
  void destroy();

  // --- Support and falling ---
  void connectNearBalls();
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
};
