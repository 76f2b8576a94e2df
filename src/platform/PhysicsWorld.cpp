#include "platform/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>

#include "platform/Behaviour.h"
#include "platform/BroadPhasePairs.h"
#include "platform/Collider2D.h"
#include "platform/Collision2D.h"
#include "platform/GameObject.h"
#include "platform/Pose2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/Transform.h"

namespace platform {

namespace {
constexpr uint32_t kAllLayers = ~0u;
// Slack around a moving body's reach, in world units: larger than any pose change between syncs.
constexpr float kReachMargin = 0.5f;
// Static shapes nobody needs yet that a step may build: more than any shipped level has,
// a share of a 770-ball field's.
constexpr int kUnaskedStaticBuildsPerStep = 400;

Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

Collider2D* ColliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// Still a side of a contact: alive, enabled, active and not on its way out.
bool TakesPart(const Ref<Collider2D>& ref) {
  Collider2D* collider = ref.get();
  return collider && collider->isActiveAndEnabled() && !collider->gameObject().destroyRequested();
}
}  // namespace

// ---------------------------------------------------------------------------
// [SECTION] Box2D's callbacks: they only read and record, never change the world
// ---------------------------------------------------------------------------

class PhysicsWorld::ContactRecorder : public b2ContactListener, public b2ContactFilter {
 public:
  explicit ContactRecorder(PhysicsWorld& world) : world_(world) {}

  // Layers 16 to 31 do not fit Box2D's 16 filter bits, so the matrix is asked directly,
  // with the collider's layer as its fixture keeps it (reaching the collider costs more).
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    return world_.LayersCollide(a->GetUserData().layer, b->GetUserData().layer);
  }

  // Inside the step (including its sub-steps): the bodies have not bounced yet.
  void BeginContact(b2Contact* contact) override {
    // The sweep's sub-steps can end and begin one contact again within a step; it is one
    // enter. Without them Box2D updates each contact once a step, so a pair begins once.
    const ColliderPair pair = PairOf(*contact);
    std::vector<ColliderPair>& begun = world_.begunThisStep_;
    if (world_.sweptStep_ && std::find(begun.begin(), begun.end(), pair) != begun.end()) return;
    begun.push_back(pair);
    const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    world_.pending_.push_back(
        Capture(*contact, trigger ? ContactKind::TriggerEnter : ContactKind::CollisionEnter));
  }

  // Inside the step, for each solid contact that touches once Box2D has updated it (and
  // before it is solved): every contact that touches at the end of an unswept step.
  void PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/) override {
    if (PhysicsWorld::IsHeardStay(*contact)) world_.touchedInStep_.push_back(contact);
  }

  static ColliderPair PairOf(b2Contact& contact) {
    const Collider2D* a = ColliderOf(contact.GetFixtureA());
    const Collider2D* b = ColliderOf(contact.GetFixtureB());
    return std::less<>{}(a, b) ? ColliderPair{a, b} : ColliderPair{b, a};
  }

  static PendingContact Capture(b2Contact& contact, ContactKind kind) {
    b2Fixture* a = contact.GetFixtureA();
    b2Fixture* b = contact.GetFixtureB();
    PendingContact pending{.kind = kind, .a = ColliderOf(a), .b = ColliderOf(b)};
    pending.velocityA = FromB2(a->GetBody()->GetLinearVelocity());
    pending.velocityB = FromB2(b->GetBody()->GetLinearVelocity());
    pending.pointCount = contact.GetManifold()->pointCount;
    if (pending.pointCount > 0) {  // sensors have no manifold
      b2WorldManifold manifold;
      contact.GetWorldManifold(&manifold);
      pending.normal = FromB2(manifold.normal);
      for (int i = 0; i < pending.pointCount; ++i) pending.points[i] = FromB2(manifold.points[i]);
    }
    return pending;
  }

 private:
  PhysicsWorld& world_;
};

// ---------------------------------------------------------------------------
// [SECTION] The world and its step
// ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld()
    : recorder_(std::make_unique<ContactRecorder>(*this)),
      world_(std::make_unique<b2World>(b2Vec2(kGravity.x, kGravity.y))) {
  world_->SetContactListener(recorder_.get());
  world_->SetContactFilter(recorder_.get());
  world_->SetAllowSleeping(false);
  collidesWith_.fill(kAllLayers);
}

PhysicsWorld::~PhysicsWorld() {
  // Normally empty: the engine destroys its objects first. b2World frees the rest.
  for (Collider2D* collider : colliders_) collider->ForgetBox2D();
  for (Rigidbody2D* body : bodies_) body->ForgetBox2D();
}

void PhysicsWorld::Step(float dt) {
  GatherReach(dt);
  stepping_ = true;
  SyncTransforms(0);
  stepping_ = false;
  // Box2D sweeps every moving body against static ones while continuous physics is on,
  // and that search walks every contact per impact: with hundreds of falling balls it
  // costs more than the frame. At our speeds a body crosses less than its own size per
  // step, so only a body that asked for it (the flying shot) needs the sweep.
  sweptStep_ = AnyContinuousBody();
  world_->SetContinuousPhysics(sweptStep_);
  begunThisStep_.clear();
  touchedInStep_.clear();
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  WritePosesBack();
  GatherStays(sweptStep_);
}

void PhysicsWorld::SyncTransforms(uint32_t queryLayers) {
  const bool nothingNew = !changed_ && Transform::changeStamp() == syncedStamp_;
  if (nothingNew && (leftBehind_ & queryLayers) == 0 && !stepping_) return;
  if (nothingNew && leftBehind_ == 0) return;
  if (attachmentsChanged_) RefreshAttachments();
  // Bodies first, so colliders find the body they join.
  for (Rigidbody2D* body : bodies_) body->SyncWithBox2D(*world_);
  uint32_t leftBehind = 0;
  int unaskedBuilds = kUnaskedStaticBuildsPerStep;
  for (Collider2D* collider : colliders_) {
    if (!collider->SyncWithBox2D(*world_, refilterAll_, queryLayers, stepping_ ? &reach_ : nullptr,
                                 stepping_ ? &unaskedBuilds : nullptr))
      leftBehind |= 1u << collider->layer_;
  }
  for (Rigidbody2D* body : bodies_) body->ApplyMassIfChanged();
  leftBehind_ = leftBehind;
  refilterAll_ = false;
  changed_ = false;
  syncedStamp_ = Transform::changeStamp();
}

void PhysicsWorld::GatherReach(float dt) {
  // First where the bodies of each layer go, then which layers that reaches: hundreds of
  // falling balls share one layer.
  LayerReach byOwnLayer{};
  for (const Rigidbody2D* rigid : bodies_) {
    const b2Body* body = rigid->body_;
    if (!rigid->IsAlive() || !body || body->GetType() != b2_dynamicBody) continue;
    if (!rigid->gameObject().activeInHierarchy()) continue;
    // Where it stands now (a teleport by code counts), grown by its shape and its path this step.
    const Vec2 at = Pose2D::Of(rigid->transform()).position;
    const b2Vec2 v = body->GetLinearVelocity();
    float extent = kReachMargin;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      const b2AABB box = f->GetAABB(0);
      extent = std::max({extent, std::abs(box.lowerBound.x - body->GetPosition().x),
                         std::abs(box.upperBound.x - body->GetPosition().x),
                         std::abs(box.lowerBound.y - body->GetPosition().y),
                         std::abs(box.upperBound.y - body->GetPosition().y)});
    }
    extent += (std::abs(v.x) + std::abs(v.y)) * dt * 2 + kReachMargin;
    Unite(byOwnLayer[static_cast<size_t>(rigid->gameObject().layer())],
          {at.x - extent, at.y - extent, at.x + extent, at.y + extent, true});
  }
  reach_.fill({});
  for (size_t own = 0; own < byOwnLayer.size(); ++own) {
    if (!byOwnLayer[own].any) continue;
    for (size_t layer = 0; layer < reach_.size(); ++layer) {
      if (collidesWith_[own] & (1u << layer)) Unite(reach_[layer], byOwnLayer[own]);
    }
  }
}

void PhysicsWorld::Unite(PhysicsReach& into, const PhysicsReach& more) {
  into = into.any
             ? PhysicsReach{std::min(into.minX, more.minX), std::min(into.minY, more.minY),
                            std::max(into.maxX, more.maxX), std::max(into.maxY, more.maxY), true}
             : more;
}

void PhysicsWorld::RefreshAttachments() {
  // Only the colliders on an object whose bodies came or went can have changed body. One
  // walk of its components finds both its body (the first living one) and its living
  // colliders: a shot that drops hundreds of balls gives each a body at once.
  for (const Ref<GameObject>& ref : std::exchange(reattach_, {})) {
    GameObject* object = ref.get();
    if (!object) continue;
    Rigidbody2D* body = nullptr;
    reattached_.clear();
    for (const std::unique_ptr<Component>& component : object->components()) {
      if (!component->IsAlive()) continue;
      if (auto* collider = dynamic_cast<Collider2D*>(component.get())) {
        reattached_.push_back(collider);
      } else if (!body) {
        body = dynamic_cast<Rigidbody2D*>(component.get());
      }
    }
    for (Collider2D* collider : reattached_) collider->rigidbody_ = body;
  }
  attachmentsChanged_ = false;
}

bool PhysicsWorld::AnyContinuousBody() const {
  return std::any_of(bodies_.begin(), bodies_.end(), [](const Rigidbody2D* body) {
    return body->IsAlive() && body->detection_ == Rigidbody2D::CollisionDetectionMode::Continuous &&
           body->body_ && body->body_->IsEnabled();
  });
}

void PhysicsWorld::WritePosesBack() {
  for (Rigidbody2D* body : bodies_) body->WritePoseBack();
}

void PhysicsWorld::GatherStays(bool swept) {
  // The sweep's sub-steps can end contacts after Box2D touched them, or touch them twice:
  // then only the list as the step left it tells. Otherwise the contacts Box2D touched
  // are that list's touching part in its own order, without a walk over thousands.
  if (swept) {
    touchedInStep_.clear();
    for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
      if (c->IsTouching() && IsHeardStay(*c)) touchedInStep_.push_back(c);
    }
  }
  if (touchedInStep_.empty()) return;
  std::sort(begunThisStep_.begin(), begunThisStep_.end());
  for (b2Contact* c : touchedInStep_) {
    if (!c->IsTouching()) continue;
    const ColliderPair pair = ContactRecorder::PairOf(*c);
    if (std::binary_search(begunThisStep_.begin(), begunThisStep_.end(), pair)) continue;
    pending_.push_back(ContactRecorder::Capture(*c, ContactKind::CollisionStay));
  }
}

bool PhysicsWorld::IsHeardStay(b2Contact& contact) {
  b2Fixture* a = contact.GetFixtureA();
  b2Fixture* b = contact.GetFixtureB();
  if (a->IsSensor() || b->IsSensor()) return false;
  // Hundreds of falling balls touch each other, and no hook of theirs asks for it.
  return ColliderOf(a)->gameObject().hearsCollisionStay() ||
         ColliderOf(b)->gameObject().hearsCollisionStay();
}

// ---------------------------------------------------------------------------
// [SECTION] Delivering contacts (after the step, outside Box2D)
// ---------------------------------------------------------------------------

void PhysicsWorld::DispatchContacts() {
  // Hooks may cause more contacts to be recorded only in a later step; this batch is fixed.
  const std::vector<PendingContact> batch = std::exchange(pending_, {});
  for (const PendingContact& contact : batch) {
    Deliver(contact, true);
    Deliver(contact, false);
  }
}

void PhysicsWorld::Deliver(const PendingContact& contact, bool toSideA) {
  const Ref<Collider2D>& self = toSideA ? contact.a : contact.b;
  const Ref<Collider2D>& other = toSideA ? contact.b : contact.a;
  if (!TakesPart(self) || !TakesPart(other)) return;

  // Only a hook can switch a behaviour on, so where none is on now, none would hear this:
  // so it is for the hundreds of falling balls touching each other.
  const std::vector<Behaviour*>& behaviours = self->gameObject().behaviours();
  if (std::none_of(behaviours.begin(), behaviours.end(),
                   [](const Behaviour* b) { return b->isActiveAndEnabled(); })) {
    return;
  }
  // Hooks may add or remove behaviours, so the receivers are fixed first.
  std::vector<Ref<Behaviour>>& receivers = receivers_;
  receivers.clear();
  for (Behaviour* b : behaviours) {
    if (b->IsAlive()) receivers.emplace_back(b);
  }

  Collision2D collision;
  collision.collider = other.get();
  collision.gameObject = &other->gameObject();
  collision.ownCollider = self.get();
  collision.relativeVelocity =
      toSideA ? contact.velocityA - contact.velocityB : contact.velocityB - contact.velocityA;
  collision.normal = toSideA ? -contact.normal : contact.normal;
  collision.points = contact.points;
  collision.pointCount = contact.pointCount;

  for (const Ref<Behaviour>& ref : receivers) {
    // An earlier hook may have ended or switched off either side.
    if (!TakesPart(self) || !TakesPart(other)) return;
    Behaviour* receiver = ref.get();
    if (!receiver || !receiver->isActiveAndEnabled()) continue;
    switch (contact.kind) {
      case ContactKind::TriggerEnter:
        receiver->OnTriggerEnter(*other.get());
        break;
      case ContactKind::CollisionEnter:
        receiver->OnCollisionEnter(collision);
        break;
      case ContactKind::CollisionStay:
        receiver->OnCollisionStay(collision);
        break;
    }
  }
}

// ---------------------------------------------------------------------------
// [SECTION] Layer collision matrix
// ---------------------------------------------------------------------------

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  assert(a >= 0 && a < kLayerCount && b >= 0 && b < kLayerCount);
  const uint32_t bitA = 1u << a, bitB = 1u << b;
  if (ignore) {
    collidesWith_[a] &= ~bitB;
    collidesWith_[b] &= ~bitA;
  } else {
    collidesWith_[a] |= bitB;
    collidesWith_[b] |= bitA;
  }
  refilterAll_ = changed_ = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !LayersCollide(a, b); }

void PhysicsWorld::ResetCollisionMatrix() {
  collidesWith_.fill(kAllLayers);
  refilterAll_ = changed_ = true;
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return (collidesWith_[a] & (1u << b)) != 0; }

// ---------------------------------------------------------------------------
// [SECTION] Registration of components
// ---------------------------------------------------------------------------

void PhysicsWorld::Register(Collider2D& collider) {
  colliders_.push_back(&collider);
  changed_ = true;
}

void PhysicsWorld::Unregister(Collider2D& collider) {
  collider.RemoveFixture();
  collider.RemoveStaticBody(*world_);
  std::erase(colliders_, &collider);
  changed_ = true;
}

void PhysicsWorld::Register(Rigidbody2D& body) {
  bodies_.push_back(&body);
  reattach_.emplace_back(&body.gameObject());
  attachmentsChanged_ = changed_ = true;
}

void PhysicsWorld::Unregister(Rigidbody2D& body) {
  // Destroying the body takes its fixtures along; their colliders turn static at the next sync.
  for (Collider2D* collider : colliders_) {
    if (collider->rigidbody_ == &body) collider->rigidbody_ = nullptr;
    if (body.body_ && collider->fixture_ && collider->fixture_->GetBody() == body.body_) {
      collider->fixture_ = nullptr;
    }
  }
  body.DestroyBody(*world_);
  std::erase(bodies_, &body);
  reattach_.emplace_back(&body.gameObject());
  attachmentsChanged_ = changed_ = true;
}

}  // namespace platform
