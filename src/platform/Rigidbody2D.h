#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Pose2D.h"

class b2Body;
class b2World;

namespace platform {

class PhysicsWorld;

// Makes its object a moving body; the colliders on the same object form its shape.
// A dynamic body falls, is pushed and bounces; after each physics step its pose
// (position and turn about z) is written back to the transform, keeping z. Moving
// the transform from code teleports the body before the next step. A Discrete body
// is moved in steps and pushed out of what it overlaps; a Continuous one is swept
// along its path, so it cannot pass through anything however fast it flies.
class Rigidbody2D : public Component {
 public:
  enum class CollisionDetectionMode { Discrete, Continuous };

  ~Rigidbody2D() override;

  // Continuous is for a body that can cross more than its own size in one step;
  // Discrete (the default) for everything else. While any Continuous body is
  // awake, Box2D also sweeps the Discrete ones against static colliders.
  CollisionDetectionMode collisionDetectionMode() const { return detection_; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);

  // A kinematic body moves only by its velocity, ignores forces and gravity and
  // touches dynamic bodies only.
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool value);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float value);
  // World units per second.
  Vec2 velocity() const;
  void SetVelocity(Vec2 value);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool value);
  // The whole body's mass, whatever the size of its shapes (1 by default).
  float mass() const { return mass_; }
  void SetMass(float value);
  // Pushes for the next physics step only.
  void AddForce(Vec2 force);

 private:
  friend class PhysicsWorld;
  friend class Collider2D;

  void OnAttached() override;
  void OnActiveChanged(bool active) override;

  // Run by the world before a step or query: creates the body, follows the
  // object's activity and teleports the body to a transform moved by code.
  void SyncWithBox2D(b2World& world);
  void CreateBody(b2World& world);
  // Run by the world after a step.
  void WritePoseBack();
  void RememberBodyPose();
  float AppliedSpin() const;
  void MassChanged();
  void ApplyMassIfChanged();
  void DestroyBody(b2World& world);
  // The world drops its Box2D objects; forget them without touching them.
  void ForgetBox2D();

  bool isKinematic_ = false;
  float gravityScale_ = 1;
  Vec2 velocity_;
  float angularVelocity_ = 0;
  bool freezeRotation_ = false;
  float mass_ = 1;
  CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
  Vec2 pendingForce_;

  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  // The last pose on which body and transform agreed, as each of them holds it
  // (they differ by rounding under a parent), so "moved" means exactly that.
  Vec2 bodyPosition_;
  float bodyAngle_ = 0;
  Pose2D transformPose_;
  // The transform's chain stamp when body and transform last agreed.
  uint64_t syncedStamp_ = 0;
  bool massDirty_ = true;
};

}  // namespace platform
