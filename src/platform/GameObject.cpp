#include "platform/GameObject.h"

#include <cassert>

#include "platform/Behaviour.h"
#include "platform/Engine.h"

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

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->transform_.parent() ? &o->transform_.parent()->gameObject() : nullptr) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  OnHierarchyActivityMayHaveChanged(wasActive);
}

void GameObject::OnHierarchyActivityMayHaveChanged(bool wasActive) {
  bool now = activeInHierarchy();
  if (now != wasActive && IsAlive()) Engine::Get().OnActivityChanged(*this, now);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->owner_ = this;
  components_.push_back(std::move(component));
  raw->OnAttached();
  if (auto* behaviour = dynamic_cast<Behaviour*>(raw)) Engine::Get().Register(*behaviour);
}

bool GameObject::SendMessage(std::string_view method) {
  bool handled = false;
  for (Behaviour* b : GetComponents<Behaviour>()) handled = b->CallMethod(method) || handled;
  return handled;
}

}  // namespace platform
