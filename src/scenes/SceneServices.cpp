/*
 * Each builder gives its component a new object of its own; the sound table is made only while
 * none exists, the progress store on every call.
 */
#include "scenes/SceneServices.h"

#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "progress/InitScript.h"
#include "sound/SoundBase.h"

void CreateSoundTable() {
  if (SoundBase::Instance) return;
  platform::GameObject* sounds = platform::GameObject::Create("SoundBase");
  sounds->AddComponent<platform::AudioSource>();
  sounds->AddComponent<SoundBase>()->UseDefaultClips();
}

void CreateProgressStore() {
  platform::GameObject::Create("InitScript")->AddComponent<InitScriptName::InitScript>();
}
