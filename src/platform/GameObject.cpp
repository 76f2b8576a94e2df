/*
 * Keeps a scene object's components and cached activity in step with the engine. A change of the
 * active flag refreshes the cache down the subtree, then tells the engine once, for the object
 * where the change began. Attach takes ownership of a component and registers it with the engine
 * if it is a Behaviour; SendMessage reaches those by method name.
 */
#include "platform/GameObject.h"

#include <cassert>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/NamedMethods.h"

namespace platform {

GameObject::GameObject(std::string name, int64_t creationIndex)
    : name_(std::move(name)), creationIndex_(creationIndex) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return Engine::Get().CreateObject(std::move(name), parent);
}

void GameObject::SetLayer(int layer) {
  assert(layer >= 0 && layer < 32);
  layer_ = layer;
  for (auto& c : components_) c->OnLayerChanged();
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  OnHierarchyActivityMayHaveChanged(wasActive);
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_.parent();
  // The parent's cached flag stands for all its ancestors, so a parent must be refreshed before
  // its children, as the recursion below does.
  const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  // Below an object whose activity holds, nothing changed either.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  for (GameObject* child : transform_.children()) child->RefreshActiveInHierarchy();
}

void GameObject::OnHierarchyActivityMayHaveChanged(bool wasActive) {
  RefreshActiveInHierarchy();
  bool now = activeInHierarchy();
  if (now != wasActive && IsAlive()) Engine::Get().OnActivityChanged(*this, now);
}

void GameObject::Attach(std::unique_ptr<Component> component, uint8_t frameHooks) {
  Component* raw = component.get();
  // Set before OnAttached runs, since Component::GetComponent goes through owner_.
  raw->owner_ = this;
  components_.push_back(std::move(component));
  raw->OnAttached();
  if (auto* behaviour = dynamic_cast<Behaviour*>(raw)) {
    behaviours_.push_back(behaviour);
    Engine::Get().Register(*behaviour, frameHooks);
  }
}

bool GameObject::SendMessage(std::string_view method) {
  bool handled = false;
  // CallMethod stands left of || so that it still runs on the remaining behaviours after one has
  // handled the message.
  for (Behaviour* b : GetComponents<Behaviour>()) handled = b->CallMethod(method) || handled;
  if (!handled) ReportUnansweredCall(method, name());
  return handled;
}

}  // namespace platform
