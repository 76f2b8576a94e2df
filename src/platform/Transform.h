#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace platform {

class GameObject;

// Position, rotation and scale of one object relative to its parent, and the
// ordered list of its children. World values are derived through the parents.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Touch();
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) {
    localRotation_ = q.Normalized();
    Touch();
  }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    Touch();
  }

  Vec3 position() const;
  void SetPosition(Vec3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  // The product of the scales up the chain (exact without rotated, non-uniform parents).
  Vec3 lossyScale() const;

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  void Translate(Vec3 worldOffset) { SetPosition(position() + worldOffset); }
  // Turns by `degrees` about z in the object's own frame.
  void RotateZ(float degrees);

  Transform* parent() const;
  // Moves under `newParent` (nullptr: to the root). With worldPositionStays the
  // object keeps where it is in the world; otherwise it keeps its local values.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<GameObject*>& children() const { return children_; }
  // A child by name or slash-separated path ("Panel/Button"), inactive ones included.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  int GetSiblingIndex() const;

  // Grows with every change to any transform, so a cache of world poses (the
  // physics) can tell at a glance that nothing moved.
  static uint64_t changeStamp() { return changeStamp_; }
  // The stamp of the latest change to this transform or any of its parents: the
  // world pose is unchanged while this stays the same.
  uint64_t chainStamp() const;

 private:
  friend class Engine;
  void Detach();
  void Touch() { ownStamp_ = ++changeStamp_; }
  // The world pose, worked out again only when this transform or a parent changed:
  // a label three levels deep asked for it a dozen times a frame.
  struct World {
    uint64_t stamp = ~uint64_t{0};  // the chain stamp it was worked out at; none yet
    Vec3 position{};
    Quaternion rotation{};
    Vec3 scale{1, 1, 1};
  };
  const World& WorldPose() const;

  GameObject& owner_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  Vec3 localPosition_{};
  Quaternion localRotation_{};
  Vec3 localScale_{1, 1, 1};
  uint64_t ownStamp_ = 0;
  mutable World world_;
  inline static uint64_t changeStamp_ = 0;
};

}  // namespace platform
