/*
 * Hosts two callbacks on one object kept across scene loads, running the first every Update and
 * the second on destruction.
 */
#include "ads/AdEventPump.h"

#include <utility>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "vocabulary/ObjectNames.h"

namespace {
platform::Ref<AdEventPump> pump;
}

bool AdEventPump::Ensure(std::function<void()> eachFrame, std::function<void()> atEnd) {
  // False means either a pump already exists or there is no engine, so AdEvents::Post checks for
  // the engine again.
  if (pump || !platform::Engine::Exists()) return false;
  platform::GameObject* object = platform::GameObject::Create(std::string(object_names::kAdSdk));
  platform::DontDestroyOnLoad(object);
  pump = object->AddComponent<AdEventPump>();
  pump->eachFrame_ = std::move(eachFrame);
  pump->atEnd_ = std::move(atEnd);
  return true;
}

void AdEventPump::Update() {
  // Calling an empty std::function would throw, and the callbacks are set only after AddComponent
  // returns.
  if (eachFrame_) eachFrame_();
}

void AdEventPump::OnDestroy() {
  if (atEnd_) atEnd_();
}
