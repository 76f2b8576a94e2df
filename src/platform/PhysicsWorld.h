#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/PhysicsReach.h"
#include "platform/Ref.h"

class b2Contact;
class b2World;

namespace platform {

class Collider2D;
class GameObject;
class Rigidbody2D;

// The 2D physics of the running scene: one Box2D world kept in step with the
// objects. The engine owns one; game code uses the components and Physics2D.
//
// Contacts need a dynamic body on at least one side and two layers that the
// collision matrix lets meet. They are gathered during the step and delivered
// after it, to every active and enabled behaviour of both objects:
//   - OnTriggerEnter once when a trigger begins to overlap any collider;
//   - OnCollisionEnter on the step two solid colliders begin to touch;
//   - OnCollisionStay on each later step while they keep touching (gathered only
//     when an object on either side has a behaviour whose class has that hook).
// Bodies do not sleep, so a collider moved onto a resting body still meets it.
class PhysicsWorld {
 public:
  static constexpr Vec2 kGravity{0, -9.81f};
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;
  static constexpr int kLayerCount = 32;

  PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld();

  // In each fixed step, after FixedUpdate: syncs, steps Box2D, writes the poses
  // of moving bodies back to their transforms and gathers the step's contacts.
  void Step(float dt);
  // Right after Step: delivers the gathered contacts. Hooks may change physics
  // and destroy objects; a contact whose side was destroyed, is being destroyed
  // or stopped taking part meanwhile is not delivered to either side.
  void DispatchContacts();
  // Pushes moved transforms and changed components into Box2D. Step and every
  // query call it first; it returns at once when no transform and no physics
  // component changed since the last time. Static colliders are pushed only
  // where they can matter: for a query, those on its layers; for a step, those
  // a moving body could touch in it (on a layer it meets, near it). A field of
  // hundreds of static balls scrolling far from any moving body costs nothing.
  void SyncTransforms(uint32_t queryLayers = ~0u);

  // --- Layer collision matrix (every pair meets until told otherwise) ---
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const;
  void ResetCollisionMatrix();
  bool LayersCollide(int a, int b) const;
  bool LayerMeetsAny(int layer) const { return collidesWith_[static_cast<size_t>(layer)] != 0; }

  // For the queries in Physics2D; synced by SyncTransforms.
  b2World& box2d() { return *world_; }

  // --- Used by the physics components ---
  void Register(Collider2D& collider);
  void Unregister(Collider2D& collider);
  void Register(Rigidbody2D& body);
  void Unregister(Rigidbody2D& body);
  void MarkChanged() { changed_ = true; }
  uint64_t NextAttachOrder() { return nextAttachOrder_++; }

 private:
  class ContactRecorder;
  enum class ContactKind { TriggerEnter, CollisionEnter, CollisionStay };
  // One contact as Box2D reported it; delivered to side a, then side b.
  struct PendingContact {
    ContactKind kind = ContactKind::TriggerEnter;
    Ref<Collider2D> a{}, b{};
    Vec2 velocityA{}, velocityB{};
    Vec2 normal{};  // from a towards b
    std::array<Vec2, 2> points{};
    int pointCount = 0;
  };
  using ColliderPair = std::pair<const Collider2D*, const Collider2D*>;

  void RefreshAttachments();
  // Where, per layer, a moving body could touch a static collider in the next step.
  void GatherReach(float dt);
  static void Unite(PhysicsReach& into, const PhysicsReach& more);
  bool AnyContinuousBody() const;
  void WritePosesBack();
  // `swept`: the step ran Box2D's continuous sweep.
  void GatherStays(bool swept);
  // A solid contact with an object on either side that hears stays.
  static bool IsHeardStay(b2Contact& contact);
  void Deliver(const PendingContact& contact, bool toSideA);

  std::unique_ptr<ContactRecorder> recorder_;
  std::unique_ptr<b2World> world_;
  std::vector<Collider2D*> colliders_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<PendingContact> pending_;
  // The solid contacts that heard stays and touched in the step, in the world's order.
  std::vector<b2Contact*> touchedInStep_;
  // Objects whose colliders must look again for the body they join.
  std::vector<Ref<GameObject>> reattach_;
  // RefreshAttachments' colliders of one object, kept to spare an allocation per object.
  std::vector<Collider2D*> reattached_;
  // Pairs whose contact began in the current step (they get no stay in it).
  std::vector<ColliderPair> begunThisStep_;
  // The current step runs Box2D's continuous sweep.
  bool sweptStep_ = false;
  // Deliver's list of the receiving side's behaviours, kept to spare an allocation per contact.
  std::vector<Ref<class Behaviour>> receivers_;
  std::array<uint32_t, kLayerCount> collidesWith_;
  uint64_t syncedStamp_ = 0;
  // Layers with static colliders the last sync left behind.
  uint32_t leftBehind_ = 0;
  LayerReach reach_{};
  bool stepping_ = false;
  uint64_t nextAttachOrder_ = 0;
  bool changed_ = true;
  bool attachmentsChanged_ = false;
  bool refilterAll_ = false;
};

}  // namespace platform
