#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/PhysicsMaterial2D.h"
#include "platform/PhysicsReach.h"
#include "platform/Pose2D.h"

class b2Body;
class b2Fixture;
class b2World;
struct b2FixtureDef;

namespace platform {

class PhysicsWorld;
class Rigidbody2D;

// Base of the 2D shapes. A collider joins the body of a Rigidbody2D on the same
// object; without one it is static and follows its object's transform (parents,
// tweens). Sizes and the offset scale with the object's lossy scale. Changes made
// here reach the physics before the next step or query.
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  // A disabled collider touches nothing and is found by no query.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // A trigger never pushes; it reports OnTriggerEnter to both sides instead.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value);
  // Centre of the shape in the object's own frame.
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 value);
  const PhysicsMaterial2D& sharedMaterial() const { return material_; }
  void SetSharedMaterial(PhysicsMaterial2D value);

  // The Rigidbody2D on the same object, or nullptr for a static collider.
  Rigidbody2D* attachedRigidbody() const;
  // Alive, enabled and on an active object: only then does it take part.
  bool isActiveAndEnabled() const;
  // Counts attachments within one engine; orders colliders of one object.
  uint64_t attachOrder() const { return attachOrder_; }

 protected:
  Collider2D() = default;
  // Subclasses call this when their size changes; the shape is rebuilt before the next step or
  // query.
  void ShapeChanged();
  // Adds the shape to `body`: `centre` is in body space, `scale` the object's lossy scale.
  virtual b2Fixture* CreateFixture(b2Body& body, const b2FixtureDef& def, Vec2 centre,
                                   Vec2 scale) const = 0;

 private:
  friend class PhysicsWorld;

  void OnAttached() override;
  void OnActiveChanged(bool active) override;
  void OnLayerChanged() override;

  // Run by the world before a step or query, after the bodies are synced.
  // False when it was left as Box2D holds it: a static collider that neither
  // the query's layers nor the step's reach need yet. `unaskedBuilds`, when
  // given, is how many new static shapes nobody needs yet may still be built
  // now; without it (a query) every new shape is built.
  bool SyncWithBox2D(b2World& world, bool refilter, uint32_t queryLayers, const LayerReach* reach,
                     int* unaskedBuilds);
  bool Needed(uint32_t queryLayers, const LayerReach* reach) const;
  // What moving bodies can reach of this shape's layer; none when nothing can.
  const PhysicsReach* ReachOfLayer(const LayerReach* reach) const;
  // A static shape not built yet is needed by a query of its layer, or by any
  // moving body that meets its layer.
  bool NeededUnbuilt(uint32_t queryLayers, const LayerReach* reach) const;
  // Box2D holds this shape as it stands: on the right body, built, filtered, switched on.
  bool InStep(const b2Body* rigidBody) const;
  void Withdraw(b2World& world);
  void PlaceStaticBody(b2World& world, const Pose2D& pose);
  void AddFixture(b2Body& body, Vec2 scale);
  void RemoveFixture();
  void RemoveStaticBody(b2World& world);
  // The world drops its Box2D objects; forget them without touching them.
  void ForgetBox2D();

  bool enabled_ = true;
  bool isTrigger_ = false;
  Vec2 offset_;
  PhysicsMaterial2D material_;

  PhysicsWorld* world_ = nullptr;
  uint64_t attachOrder_ = 0;
  // The object's layer, kept here for Box2D's pair filter, which asks thousands of times a step.
  int layer_ = 0;
  // The body this collider should join; refreshed by the world when bodies come and go.
  Rigidbody2D* rigidbody_ = nullptr;
  b2Body* staticBody_ = nullptr;
  b2Fixture* fixture_ = nullptr;
  Vec2 builtScale_;
  Pose2D pushedPose_;
  // The transform's chain stamp at the last full sync.
  uint64_t syncedStamp_ = 0;
  bool shapeDirty_ = true;
  bool filterDirty_ = false;
};

}  // namespace platform
