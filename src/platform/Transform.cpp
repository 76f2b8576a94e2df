/*
 * Derives world poses from local values through the parents, and keeps the tree of children in
 * order. Changes take a stamp from one shared, rising counter, and a world pose is cached with the
 * largest stamp on its chain. A change to a parent therefore reaches its descendants without
 * visiting them: their chain stamp no longer matches when they are next asked. The world setters
 * go the other way and store local values worked out from the parent's pose.
 */
#include "platform/Transform.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace platform {

namespace {
// An axis with zero scale has no inverse; it gives 0 instead of infinity or NaN.
Vec3 Divide(Vec3 v, Vec3 s) {
  auto safe = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {safe(v.x, s.x), safe(v.y, s.y), safe(v.z, s.z)};
}
}  // namespace

Transform* Transform::parent() const { return parent_ ? &parent_->transform() : nullptr; }

Vec3 Transform::TransformPoint(Vec3 local) const {
  const World& world = WorldPose();
  // Scale, then rotate, then move. With scale 2, a quarter turn about z and position (5, 0, 0),
  // local (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (5, 2, 0). InverseTransformPoint
  // undoes these steps in reverse order.
  return world.rotation.Rotate(Vec3::Scale(world.scale, local)) + world.position;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const World& pose = WorldPose();
  return Divide(pose.rotation.Inverse().Rotate(world - pose.position), pose.scale);
}

Vec3 Transform::position() const { return parent_ ? WorldPose().position : localPosition_; }

void Transform::SetPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->transform().InverseTransformPoint(world) : world;
  Touch();
}

Quaternion Transform::rotation() const { return parent_ ? WorldPose().rotation : localRotation_; }

void Transform::SetRotation(Quaternion world) {
  // World rotation is parent times local, so the parent's inverse must stand on the left.
  localRotation_ =
      (parent_ ? parent_->transform().rotation().Inverse() * world : world).Normalized();
  Touch();
}

Vec3 Transform::lossyScale() const { return parent_ ? WorldPose().scale : localScale_; }

const Transform::World& Transform::WorldPose() const {
  const uint64_t stamp = chainStamp();
  // The largest stamp is enough because a new change gets a number above all earlier ones: with
  // own stamp 3 and parent stamp 7 the chain gives 7, and the parent's next change lifts it
  // higher.
  if (world_.stamp == stamp) return world_;
  if (parent_) {
    // Through the parent's own kept pose, by the same sums as ever, so the values match.
    const World& above = parent_->transform().WorldPose();
    world_.position =
        above.rotation.Rotate(Vec3::Scale(above.scale, localPosition_)) + above.position;
    world_.rotation = above.rotation * localRotation_;
    world_.scale = Vec3::Scale(above.scale, localScale_);
  } else {
    world_.position = localPosition_;
    world_.rotation = localRotation_;
    world_.scale = localScale_;
  }
  world_.stamp = stamp;
  return world_;
}

uint64_t Transform::chainStamp() const {
  uint64_t stamp = ownStamp_;
  for (const GameObject* p = parent_; p; p = p->transform().parent_) {
    stamp = std::max(stamp, p->transform().ownStamp_);
  }
  return stamp;
}

void Transform::RotateZ(float degrees) {
  SetLocalRotation(localRotation_ * Quaternion::AngleAxis(degrees, {0, 0, 1}));
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return &children_[static_cast<size_t>(index)]->transform();
}

void Transform::Detach() {
  if (!parent_) return;
  auto& siblings = parent_->transform().children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), &owner_), siblings.end());
  parent_ = nullptr;
  Touch();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  // Refuses a move under itself or a descendant, which would make a loop that walks up the parents
  // never leave.
  if (newParent == this || (newParent && newParent->IsChildOf(*this))) return;
  bool wasActive = owner_.activeInHierarchy();
  // World values are read before Detach, while the old parent still counts.
  Vec3 worldPos = position();
  Quaternion worldRot = rotation();
  Vec3 worldScale = lossyScale();
  Detach();
  if (newParent) {
    parent_ = &newParent->gameObject();
    // The object goes last among its siblings, even when it returns to the same parent.
    newParent->children_.push_back(&owner_);
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // World scale 2 under a parent of scale 4 gives local 0.5.
    localScale_ = parent_ ? Divide(worldScale, parent_->transform().lossyScale()) : worldScale;
  }
  // Needed when local values are kept: the new parent changes the world pose though no setter ran.
  Touch();
  owner_.OnHierarchyActivityMayHaveChanged(wasActive);
}

Transform* Transform::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (GameObject* child : children_) {
    if (child->name() != head) continue;
    if (slash == std::string_view::npos) return &child->transform();
    // When the rest of the path is not under this child, the search goes on to later siblings of
    // the same name.
    if (Transform* found = child->transform().Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// A transform counts as a child of itself here.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent()) {
    if (t == &ancestor) return true;
  }
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->transform().children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), &owner_) - siblings.begin());
}

}  // namespace platform
