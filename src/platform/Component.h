#pragma once

#include <string>

#include "platform/Object.h"

namespace platform {

class GameObject;
class Transform;

// What the renderers draw a component as: a frame's draw list is found by
// asking each component once, not by a type test per kind.
enum class DrawnAs { Nothing, Sprite, Line, TextMesh, Canvas };

// Anything attached to a GameObject. Built-in components (renderers,
// colliders, ...) derive from this; game logic derives from Behaviour.
class Component : public Object {
 public:
  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;

  template <class T>
  T* GetComponent() const;
  virtual DrawnAs drawnAs() const { return DrawnAs::Nothing; }

 protected:
  // Called once when attached, before any hook (the owner is set).
  virtual void OnAttached() {}
  // Called when the owner's activity in the hierarchy changes.
  virtual void OnActiveChanged(bool /*active*/) {}
  // Called when the owner's layer changes.
  virtual void OnLayerChanged() {}

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_ = nullptr;
};

}  // namespace platform
