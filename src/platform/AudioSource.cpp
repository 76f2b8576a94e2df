/*
 * Passes sounds to the engine's audio device, sending one-shots and looping music separate ways.
 * playing_ follows the music only; a one-shot does not change it.
 */
#include "platform/AudioSource.h"

#include <algorithm>

#include "platform/Engine.h"

namespace platform {

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
  if (clipName.empty()) return;
  // A volume of 0.5 with a scale of 3 is clamped from 1.5 to 1. A muted source still sends the
  // clip, at volume 0.
  float v = mute ? 0.0f : std::clamp(volume * volumeScale, 0.0f, 1.0f);
  Engine::Get().audio().PlayOneShot(clipName, v, name());
}

void AudioSource::Play() {
  if (clip.empty()) return;
  if (loop) {
    Engine::Get().audio().PlayMusic(clip, mute ? 0.0f : volume);
    playing_ = true;
  } else {
    PlayOneShot(clip);
  }
}

void AudioSource::Stop() {
  // The playing_ test keeps a source that never started music from stopping another's stream.
  if (loop && playing_) Engine::Get().audio().StopMusic();
  playing_ = false;
}

void AudioSource::SetVolume(float v) {
  volume = std::clamp(v, 0.0f, 1.0f);
  if (loop && playing_) Engine::Get().audio().SetMusicVolume(mute ? 0.0f : volume);
}

}  // namespace platform
