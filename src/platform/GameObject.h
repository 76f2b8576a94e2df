#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Transform.h"

namespace platform {

class Behaviour;
struct Collision2D;

// A node of the scene: name, tag, layer, active flag, a transform with
// children, and components. Objects are owned by the engine; create them with
// GameObject::Create and end them with Destroy.
class GameObject : public Object {
 public:
  // A new active object at the root (or under `parent`), in the current scene.
  static GameObject* Create(std::string name, Transform* parent = nullptr);

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  // The object's own flag, and whether it and all its parents are active.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Adds a component; on an active object outside a scene build its Awake
  // (and OnEnable) run at once.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    uint8_t frameHooks = 0;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
      // A class that keeps a do-nothing hook never wants what it hears.
      using Untouched = void (Behaviour::*)(const Collision2D&);
      if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay), Untouched>) {
        hearsCollisionStay_ = true;
      }
      frameHooks = FrameHooksOf<T>();
    }
    Attach(std::move(component), frameHooks);
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsAlive()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsAlive()) found.push_back(t);
    }
    return found;
  }
  // Depth first, this object first; inactive children only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (GameObject* child : transform_.children()) {
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The behaviours among them, in the same order; ended ones stay until the engine
  // sweeps them at the end of the frame, so callers skip those that are not alive.
  const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

  // Calls the named method on every behaviour of this object that has it.
  // Returns whether any had it; none is a wiring mistake, reported loudly.
  bool SendMessage(std::string_view method);

  // Whether a behaviour of a class with its own OnCollisionStay was ever added:
  // the physics gathers lasting contacts only for such objects.
  bool hearsCollisionStay() const { return hearsCollisionStay_; }

  bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }
  bool destroyRequested() const { return destroyRequested_; }
  int64_t creationIndex() const { return creationIndex_; }

  // Engine use: keeps behaviours informed when a parent change alters activity.
  void OnHierarchyActivityMayHaveChanged(bool wasActive);

  GameObject(std::string name, int64_t creationIndex);
  ~GameObject() override;

 private:
  friend class Engine;
  void Attach(std::unique_ptr<Component> component, uint8_t frameHooks);
  // Behaviour::FrameHook bits of the per-frame hooks class T has of its own.
  template <class T>
  static constexpr uint8_t FrameHooksOf() {
    using Plain = void (Behaviour::*)();
    uint8_t hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), Plain>) hooks |= T::kUpdateHook;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Plain>) hooks |= T::kFixedUpdateHook;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Plain>) hooks |= T::kLateUpdateHook;
    return hooks;
  }
  // Keeps the cached activity of this object and its subtree in step with the flags.
  void RefreshActiveInHierarchy();
  template <class T>
  void CollectInChildren(std::vector<T*>& into, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : GetComponents<T>()) into.push_back(t);
    for (GameObject* child : transform_.children()) child->CollectInChildren(into, includeInactive);
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  // Asked for by every hook and physics sync, so kept rather than walked up each time.
  bool activeInHierarchy_ = true;
  bool dontDestroyOnLoad_ = false;
  bool destroyRequested_ = false;
  bool hearsCollisionStay_ = false;
  int64_t creationIndex_ = 0;
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<Behaviour*> behaviours_;
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace platform
