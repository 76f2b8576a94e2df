/*
 * Keeps a component's motion settings and a Box2D body in agreement, although the body may not
 * exist yet. Setters store the value and also pass it to the body if there is one; CreateBody
 * later builds the body from the stored values. Before a step the world calls SyncWithBox2D to
 * carry transform changes into the body, and after it WritePoseBack carries the body's motion out.
 * The pose and stamp remembered at each exchange tell a move made by code from one made by
 * physics.
 */
#include "platform/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PhysicsWorld.h"

namespace platform {

namespace {
b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
}  // namespace

Rigidbody2D::~Rigidbody2D() {
  if (world_) world_->Unregister(*this);
}

void Rigidbody2D::OnAttached() {
  world_ = &Engine::Get().physics();
  world_->Register(*this);
}

// The body is not switched here; SyncWithBox2D compares its enabled flag with the object's
// activity later.
void Rigidbody2D::OnActiveChanged(bool) {
  if (world_) world_->MarkChanged();
}

void Rigidbody2D::SetIsKinematic(bool value) {
  if (value == isKinematic_) return;
  isKinematic_ = value;
  if (body_) body_->SetType(value ? b2_kinematicBody : b2_dynamicBody);
  // Changing the type makes Box2D recompute the mass from the shapes, so the chosen mass must be
  // applied again.
  MassChanged();
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  detection_ = mode;
  if (body_) body_->SetBullet(mode == CollisionDetectionMode::Continuous);
}

void Rigidbody2D::SetGravityScale(float value) {
  gravityScale_ = value;
  if (body_) body_->SetGravityScale(value);
}

Vec2 Rigidbody2D::velocity() const {
  // The stored value is only what code last set; once a body exists, its own velocity includes
  // gravity and collisions.
  return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 value) {
  velocity_ = value;
  if (body_) body_->SetLinearVelocity(ToB2(value));
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(AppliedSpin());
}

// Box2D turns a body with fixed rotation by any spin it is given, so a frozen one gets none.
float Rigidbody2D::AppliedSpin() const {
  return freezeRotation_ ? 0 : angularVelocity_ * kDegToRad;
}

void Rigidbody2D::SetFreezeRotation(bool value) {
  if (value == freezeRotation_) return;
  freezeRotation_ = value;
  // Box2D recomputes the mass from the shapes here, so ours is applied again.
  if (body_) {
    body_->SetFixedRotation(value);
    // SetFixedRotation zeroes the spin, so unfreezing gives back the last one set by code: 90
    // degrees per second returns as about 1.57 radians.
    body_->SetAngularVelocity(AppliedSpin());
  }
  MassChanged();
}

void Rigidbody2D::SetMass(float value) {
  // Zero and negative masses are ignored and the old mass stays.
  if (value <= 0 || value == mass_) return;
  mass_ = value;
  MassChanged();
}

void Rigidbody2D::AddForce(Vec2 force) {
  if (body_) {
    body_->ApplyForceToCenter(ToB2(force), true);
  } else {
    // Forces given before the body exists add up, so two pushes of (3, 0) reach CreateBody as (6,
    // 0).
    pendingForce_ += force;
  }
}

// ---------------------------------------------------------------------------
// [SECTION] Keeping Box2D in step (run by the world, never inside a Box2D step)
// ---------------------------------------------------------------------------

void Rigidbody2D::SyncWithBox2D(b2World& world) {
  if (!IsAlive()) return;
  if (!body_) CreateBody(world);
  const bool active = gameObject().activeInHierarchy();
  const uint64_t stamp = transform().chainStamp();
  // The stamp is a cheap first test; the pose comparison after it keeps a changed stamp with an
  // unchanged pose from teleporting the body. An inactive object leaves the stamp unsynced, so a
  // move made meanwhile is picked up when it becomes active.
  if (active && stamp != syncedStamp_) {
    const Pose2D pose = Pose2D::Of(transform());
    if (pose != transformPose_) {
      body_->SetTransform(ToB2(pose.position), pose.radians());
      transformPose_ = pose;
      RememberBodyPose();
    }
    syncedStamp_ = stamp;
  }
  // Enabling comes after the teleport, so the body enters the simulation at its new place and not
  // at the old one.
  if (body_->IsEnabled() != active) body_->SetEnabled(active);
}

void Rigidbody2D::CreateBody(b2World& world) {
  const Pose2D pose = Pose2D::Of(transform());
  b2BodyDef def;
  def.type = isKinematic_ ? b2_kinematicBody : b2_dynamicBody;
  def.position = ToB2(pose.position);
  def.angle = pose.radians();
  def.linearVelocity = ToB2(velocity_);
  def.angularVelocity = AppliedSpin();
  def.gravityScale = gravityScale_;
  def.fixedRotation = freezeRotation_;
  // Box2D sweeps every moving body against static ones; a bullet also against moving ones.
  def.bullet = detection_ == CollisionDetectionMode::Continuous;
  def.enabled = gameObject().activeInHierarchy();
  // Lets code that gets a b2Body from Box2D find its component again.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = world.CreateBody(&def);
  if (pendingForce_ != Vec2{}) body_->ApplyForceToCenter(ToB2(pendingForce_), true);
  pendingForce_ = {};
  transformPose_ = pose;
  RememberBodyPose();
  // The new body has no shapes yet, so the mass waits for ApplyMassIfChanged.
  massDirty_ = true;
}

void Rigidbody2D::WritePoseBack() {
  if (!body_ || !body_->IsEnabled() || !IsAlive()) return;
  const Vec2 position = FromB2(body_->GetPosition());
  const float angle = body_->GetAngle();
  // Exact comparison is meant: a resting body leaves its transform unwritten.
  if (position == bodyPosition_ && angle == bodyAngle_) return;
  Transform& t = transform();
  if (position != bodyPosition_) t.SetPosition({position.x, position.y, t.position().z});
  // Only a turning body writes its rotation, so a frozen one keeps any tilt it was given.
  if (angle != bodyAngle_) t.SetRotation(Quaternion::AngleAxis(angle * kRadToDeg, {0, 0, 1}));
  RememberBodyPose();
  // Recording the transform as it reads after the write keeps the next SyncWithBox2D from taking
  // this for a move by code.
  transformPose_ = Pose2D::Of(t);
  syncedStamp_ = t.chainStamp();
}

void Rigidbody2D::RememberBodyPose() {
  bodyPosition_ = FromB2(body_->GetPosition());
  bodyAngle_ = body_->GetAngle();
}

void Rigidbody2D::MassChanged() {
  massDirty_ = true;
  if (world_) world_->MarkChanged();
}

void Rigidbody2D::ApplyMassIfChanged() {
  if (!massDirty_ || !body_) return;
  // A kinematic body drops the flag too; SetIsKinematic raises it again when the body turns
  // dynamic.
  massDirty_ = false;
  if (body_->GetType() != b2_dynamicBody) return;
  // Box2D derives mass from shape area; keep the proportions, set the total.
  body_->ResetMassData();
  b2MassData data;
  body_->GetMassData(&data);
  if (data.mass <= 0) return;
  // The rotational inertia scales with the mass: shapes giving mass 4 and inertia 6, with a chosen
  // mass of 2, end with inertia 3.
  data.I *= mass_ / data.mass;
  data.mass = mass_;
  body_->SetMassData(&data);
}

void Rigidbody2D::DestroyBody(b2World& world) {
  if (!body_) return;
  world.DestroyBody(body_);
  body_ = nullptr;
}

// With world_ cleared, the destructor no longer tries to unregister.
void Rigidbody2D::ForgetBox2D() {
  world_ = nullptr;
  body_ = nullptr;
}

}  // namespace platform
