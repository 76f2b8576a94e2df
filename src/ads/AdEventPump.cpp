#include "ads/AdEventPump.h"

#include "ads/AdEvents.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "vocabulary/ObjectNames.h"

namespace {
platform::Ref<AdEventPump> pump;
}

void AdEventPump::Ensure() {
  if (pump || !platform::Engine::Exists()) return;
  // Events left from an engine that is gone must not reach this one.
  AdEvents::Clear();
  platform::GameObject* object = platform::GameObject::Create(std::string(object_names::kAdSdk));
  platform::DontDestroyOnLoad(object);
  pump = object->AddComponent<AdEventPump>();
}

void AdEventPump::Update() { AdEvents::DeliverDue(); }

void AdEventPump::OnDestroy() { AdEvents::Clear(); }
