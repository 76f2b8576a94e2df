#pragma once

#include <string>

#include "platform/Component.h"

namespace platform {

// A sound source: one-shots that overlap, or a looping clip played as music.
// Clips are named by file stem under assets/Sounds ("pop" is Sounds/pop.wav).
class AudioSource : public Component {
 public:
  std::string clip;
  float volume = 1;
  bool loop = false;
  bool mute = false;

  void PlayOneShot(const std::string& clipName, float volumeScale = 1);
  // Plays `clip`: a looping source is the music stream.
  void Play();
  void Stop();
  void SetVolume(float v);
  bool isPlaying() const { return playing_; }

 private:
  bool playing_ = false;
};

}  // namespace platform
