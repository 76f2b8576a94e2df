#include "platform/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/BroadPhasePairs.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody2D.h"

namespace platform {

namespace {
Rigidbody2D* OwnerOf(b2Body& body) {
  return reinterpret_cast<Rigidbody2D*>(body.GetUserData().pointer);
}
}  // namespace

Collider2D::~Collider2D() {
  if (world_) world_->Unregister(*this);
}

void Collider2D::OnAttached() {
  world_ = &Engine::Get().physics();
  world_->Register(*this);
  attachOrder_ = world_->NextAttachOrder();
  rigidbody_ = gameObject().GetComponent<Rigidbody2D>();
  layer_ = gameObject().layer();
}

void Collider2D::OnActiveChanged(bool) {
  if (world_) world_->MarkChanged();
}

void Collider2D::OnLayerChanged() {
  layer_ = gameObject().layer();
  if (fixture_) fixture_->GetUserData().layer = layer_;
  filterDirty_ = true;
  if (world_) world_->MarkChanged();
}

void Collider2D::ShapeChanged() {
  shapeDirty_ = true;
  if (world_) world_->MarkChanged();
}

void Collider2D::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  if (world_) world_->MarkChanged();
}

void Collider2D::SetIsTrigger(bool value) {
  if (value == isTrigger_) return;
  isTrigger_ = value;
  ShapeChanged();
}

void Collider2D::SetOffset(Vec2 value) {
  if (value == offset_) return;
  offset_ = value;
  ShapeChanged();
}

void Collider2D::SetSharedMaterial(PhysicsMaterial2D value) {
  if (value == material_) return;
  material_ = value;
  ShapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  return gameObject().GetComponent<Rigidbody2D>();
}

bool Collider2D::isActiveAndEnabled() const {
  return IsAlive() && enabled_ && gameObject().activeInHierarchy();
}

// ---------------------------------------------------------------------------
// [SECTION] Keeping Box2D in step (run by the world, never inside a Box2D step)
// ---------------------------------------------------------------------------

bool Collider2D::SyncWithBox2D(b2World& world, bool refilter, uint32_t queryLayers,
                               const LayerReach* reach, int* unaskedBuilds) {
  if (!isActiveAndEnabled()) {
    Withdraw(world);
    return true;
  }
  b2Body* rigidBody = rigidbody_ && rigidbody_->IsAlive() ? rigidbody_->body_ : nullptr;
  // Most colliders neither moved nor changed since the last sync; they cost two short walks.
  const uint64_t stamp = transform().chainStamp();
  if (InStep(rigidBody) && stamp == syncedStamp_ && !refilter) return true;
  // A change of the matrix reaches every shape built.
  if (!rigidBody && fixture_ && !refilter && !Needed(queryLayers, reach)) return false;
  if (!rigidBody && !fixture_ && !NeededUnbuilt(queryLayers, reach)) {
    // A big field's shapes, all new at once, are built a share per step: Box2D pairs
    // every new shape with its neighbours in the step that follows.
    if (unaskedBuilds && *unaskedBuilds <= 0) return false;
    if (unaskedBuilds) --*unaskedBuilds;
  }
  // A body's fixtures move with it; only their scale comes from the transform.
  Pose2D pose;
  if (rigidBody) {
    pose.scale = transform().lossyScale().xy();
  } else {
    pose = Pose2D::Of(transform());
  }
  if (fixture_) {
    b2Body* wanted = rigidBody ? rigidBody : staticBody_;
    if (shapeDirty_ || pose.scale != builtScale_ || fixture_->GetBody() != wanted) RemoveFixture();
  }
  if (rigidBody) {
    RemoveStaticBody(world);
  } else {
    PlaceStaticBody(world, pose);
  }
  if (!fixture_) {
    AddFixture(rigidBody ? *rigidBody : *staticBody_, pose.scale);
  } else if (refilter || filterDirty_) {
    // Refilters as Box2D's Refilter does, with bits that follow the layer.
    fixture_->SetFilterData(PairFilter(world_->LayerMeetsAny(layer_)));
  }
  filterDirty_ = false;
  syncedStamp_ = stamp;
  return true;
}

const PhysicsReach* Collider2D::ReachOfLayer(const LayerReach* reach) const {
  if (!reach) return nullptr;
  const PhysicsReach& near = (*reach)[static_cast<size_t>(layer_)];
  return near.any ? &near : nullptr;
}

bool Collider2D::Needed(uint32_t queryLayers, const LayerReach* reach) const {
  if (queryLayers & (1u << layer_)) return true;
  const PhysicsReach* near = ReachOfLayer(reach);
  if (!near) return false;
  // Where Box2D holds it, and the same box carried to where the transform has it now,
  // grown by its size when it also turned.
  const b2AABB held = fixture_->GetAABB(0);
  const Pose2D pose = Pose2D::Of(transform());
  const float dx = pose.position.x - pushedPose_.position.x;
  const float dy = pose.position.y - pushedPose_.position.y;
  const float turn =
      pose.rotation == pushedPose_.rotation
          ? 0.0f
          : std::max(held.upperBound.x - held.lowerBound.x, held.upperBound.y - held.lowerBound.y);
  const float lowX = std::min(held.lowerBound.x, held.lowerBound.x + dx) - turn;
  const float lowY = std::min(held.lowerBound.y, held.lowerBound.y + dy) - turn;
  const float highX = std::max(held.upperBound.x, held.upperBound.x + dx) + turn;
  const float highY = std::max(held.upperBound.y, held.upperBound.y + dy) + turn;
  return near->Overlaps(lowX, lowY, highX, highY);
}

bool Collider2D::NeededUnbuilt(uint32_t queryLayers, const LayerReach* reach) const {
  return (queryLayers & (1u << layer_)) != 0 || ReachOfLayer(reach) != nullptr;
}

bool Collider2D::InStep(const b2Body* rigidBody) const {
  if (!fixture_ || shapeDirty_ || filterDirty_) return false;
  if (rigidBody) return fixture_->GetBody() == rigidBody;
  return staticBody_ && fixture_->GetBody() == staticBody_ && staticBody_->IsEnabled();
}

void Collider2D::Withdraw(b2World& world) {
  // A static body out of play goes altogether: switched off it would stay in every
  // walk Box2D makes over its bodies, each step, and a level leaves hundreds of cells
  // and falling balls' boxes out of play. Its shape is made again when it comes back.
  if (staticBody_) {
    RemoveStaticBody(world);
  } else {
    RemoveFixture();
  }
}

void Collider2D::PlaceStaticBody(b2World& world, const Pose2D& pose) {
  const b2Vec2 position(pose.position.x, pose.position.y);
  if (!staticBody_) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = position;
    def.angle = pose.radians();
    staticBody_ = world.CreateBody(&def);
    pushedPose_ = pose;
    return;
  }
  if (pose != pushedPose_) {
    staticBody_->SetTransform(position, pose.radians());
    pushedPose_ = pose;
  }
  if (!staticBody_->IsEnabled()) staticBody_->SetEnabled(true);
}

void Collider2D::AddFixture(b2Body& body, Vec2 scale) {
  b2FixtureDef def;
  def.isSensor = isTrigger_;
  def.friction = material_.friction;
  def.restitution = material_.bounciness;
  def.density = 1;
  def.filter = PairFilter(world_->LayerMeetsAny(layer_));
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  def.userData.layer = layer_;
  fixture_ = CreateFixture(body, def, {offset_.x * scale.x, offset_.y * scale.y}, scale);
  builtScale_ = scale;
  shapeDirty_ = false;
  if (Rigidbody2D* owner = OwnerOf(body)) owner->MassChanged();
}

void Collider2D::RemoveFixture() {
  if (!fixture_) return;
  b2Body* body = fixture_->GetBody();
  body->DestroyFixture(fixture_);
  fixture_ = nullptr;
  if (Rigidbody2D* owner = OwnerOf(*body)) owner->MassChanged();
}

void Collider2D::RemoveStaticBody(b2World& world) {
  if (!staticBody_) return;
  if (fixture_ && fixture_->GetBody() == staticBody_) fixture_ = nullptr;
  world.DestroyBody(staticBody_);
  staticBody_ = nullptr;
}

void Collider2D::ForgetBox2D() {
  world_ = nullptr;
  staticBody_ = nullptr;
  fixture_ = nullptr;
}

}  // namespace platform
