#pragma once

#include <array>
#include <string>

#include "field/CatapultBallCue.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Resources.h"

// The aim line: while the finger is down, a row of dots from the catapult
// towards the finger and, where it meets a side wall, a short row showing the
// bounce. The 18 dots are made once and afterwards only moved, tinted and
// switched on and off.
class DrawLine : public platform::Behaviour {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;

  static constexpr int kFirstLegDots = 15;
  static constexpr int kSecondLegDots = 3;
  static constexpr float kCastLength = 10;
  static constexpr float kFirstLegSpacing = 1 / 1.5f;
  static constexpr float kSecondLegSpacing = 0.5f;
  // The bounce end lies this far from the world origin; only its direction counts.
  static constexpr float kBounceReach = 100;
  static constexpr float kDefaultReach = 5;
  // Where on the catapult ball's picture the tint is read: on the body of our
  // ball pictures, clear of the emblem in the middle and of the gloss on top.
  static constexpr platform::Vec2 kTintSample{0.85f, 0.5f};

  platform::Ref<platform::LineRenderer> line;
  // The finger is down.
  bool draw = false;
  platform::Color col{0, 0, 0, 0};
  // [0] the catapult, [1] the end of the first leg, [2] the end of the second.
  static inline std::array<platform::Vec2, 3> waypoints{};
  // 0 after a left wall hit, 180 after a right one.
  float addAngle = 90;
  platform::Template pointer;
  // The shot's collider radius, from the scene: a wall turns the shot's centre
  // this far inside its face, and the second leg starts there.
  float shotRadius = 0;
  std::array<ObjectRef, kFirstLegDots> pointers;
  std::array<ObjectRef, kSecondLegDots> pointers2;
  platform::Vec3 lastMousePos{};
  // The finger did not move since the last frame: the dots are left to march.
  bool startAnim = false;
  // The catapult ball's own sign that a release here would fire nothing.
  CatapultBallCue cue;
  // The last picture asked to be got ready for the tint.
  std::string preparedTint;

  void Start() override;
  void Update() override;

 private:
  // The frame's aim; true when the finger is where a release fires nothing.
  bool AimThisFrame();
  void GeneratePoints();
  void GeneratePositionsPoints();
  void HidePoints();
  void CastTowards(platform::Vec2 touch);
  // Where the shot's centre, on its way from the catapult to the wall's face at
  // `hit`, comes one radius from the wall and turns.
  platform::Vec2 TurningPoint(platform::Vec2 hit) const;
  // The second waypoint of a bounce whose centre turns at `turn`.
  platform::Vec2 BounceEnd(platform::Vec2 turn) const;
  void RefreshTint();
  // The catapult ball's picture, or none while the catapult is empty.
  const std::string* ReadySprite() const;
  // Starts reading the ready ball's picture before the finger lands.
  void PrepareTint();
  void LayLeg(ObjectRef* dots, int count, platform::Vec2 from, platform::Vec2 to, float spacing);
  // Nothing fires from here: the letterbox, a button, or below the catapult's line.
  static bool ReleaseWouldNotShoot(platform::Vec3 screen, platform::Vec2 world);
};
