/*
 * Keeps one live clip table and plays its sounds through the audio source on the same object.
 * Awake claims the shared Instance and makes sure a source exists; the static Play overloads look
 * clips up in that instance and end in the one taking a name. Without an instance they do nothing.
 */
#include "sound/SoundBase.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

void SoundBase::Awake() {
  platform::DontDestroyOnLoad(&gameObject());
  // Each SoundBase that wakes takes over, as the scenes expect.
  Instance = this;
  if (!GetComponent<platform::AudioSource>()) gameObject().AddComponent<platform::AudioSource>();
}

void SoundBase::OnDestroy() {
  // A newer SoundBase may already have taken over, and destroying the older one must not clear its
  // claim.
  if (Instance == this) Instance = nullptr;
}

void SoundBase::UseDefaultClips() {
  click = "click";
  bug = "bug";
  bugDissapier = "bugDissapier";
  pops = "pops";
  boiling = "boiling";
  hit = "hit";
  kreakWheel = "kreakWheel";
  spark = "spark";
  winSound = "winSound";
  gameOver = "gameOver";
  scoringStar = "scoringStar";
  scoring = "scoring";
  alert = "alert";
  aplauds = "aplauds";
  OutOfMoves = "OutOfMoves";
  Boom = "Boom";
  black_hole = "black_hole";
  combo = {"combo0", "combo1", "combo2", "combo3", "combo4", "combo5"};
  swish = {"swish0", "swish1"};
}

platform::AudioSource* SoundBase::Source() {
  return Instance ? Instance->GetComponent<platform::AudioSource>() : nullptr;
}

void SoundBase::Play(const std::string& clip, float volume) {
  if (platform::AudioSource* source = Source()) source->PlayOneShot(clip, volume);
}

void SoundBase::Play(std::string SoundBase::*clip, float volume) {
  // The member pointer is resolved against the current instance, so the null test has to come
  // first.
  if (Instance) Play(Instance.get()->*clip, volume);
}

void SoundBase::Play(std::vector<std::string> SoundBase::*table, std::size_t index, float volume) {
  if (!Instance) return;
  const std::vector<std::string>& clips = Instance.get()->*table;
  // With the default clips, combo accepts 0 to 5 and swish 0 to 1; a negative int converts to a
  // huge index and is caught here too.
  if (index >= clips.size()) {
    platform::Log("SoundBase: no clip " + std::to_string(index) + " in a table of " +
                  std::to_string(clips.size()));
    return;
  }
  Play(clips[index], volume);
}
