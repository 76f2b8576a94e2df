/*
 * Keeps a behaviour's enabled flag and hands routines and delayed calls to the Engine singleton.
 * The engine gets this object as their owner, so no schedule is held here.
 */
#include "platform/Behaviour.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace platform {

void Behaviour::SetEnabled(bool value) {
  // The engine hears only of a real change, and the flag already has its new value when it does.
  if (value == enabled_) return;
  enabled_ = value;
  Engine::Get().OnBehaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
  return Engine::Get().routines().Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) {
  Engine::Get().routines().Stop(handle.state());
}

void Behaviour::StopAllCoroutines() { Engine::Get().routines().StopOwnedBy(*this); }

void Behaviour::Invoke(std::string_view method, float delay) {
  // The name is copied, since the caller's view need not outlive the delay.
  Engine::Get().ScheduleInvoke(*this, std::string(method), delay);
}

void Behaviour::CancelInvoke(std::string_view method) {
  Engine::Get().CancelInvokes(*this, method);
}

void Behaviour::CancelInvoke() { Engine::Get().CancelInvokes(*this, {}); }

bool Behaviour::IsInvoking(std::string_view method) const {
  return Engine::Get().HasInvoke(*this, method);
}

}  // namespace platform
