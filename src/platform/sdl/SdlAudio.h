#pragma once

#include <string>
#include <unordered_map>

#include "platform/Backend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;  // NOLINT(bugprone-reserved-identifier): SDL_mixer's own name

namespace platform {

// Sound through SDL_mixer: clips by name from assets/Sounds (.wav or .ogg),
// each loaded once; one-shots on a free channel of 32, music as one looping
// stream with its own volume. Without an audio device it logs one line and
// stays silent; the game runs on.
class SdlAudio : public AudioDevice {
 public:
  explicit SdlAudio(bool wanted);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool available() const { return open_; }

  void PlayOneShot(const std::string& clip, float volume, const std::string& source) override;
  void PlayMusic(const std::string& clip, float volume) override;
  void SetMusicVolume(float volume) override;
  void StopMusic() override;

 private:
  Mix_Chunk* Chunk(const std::string& clip);
  Mix_Music* Music(const std::string& clip);

  bool open_ = false;
  // A clip that failed to load stays here as nullptr, so it is logged once.
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::unordered_map<std::string, Mix_Music*> music_;
  std::string playingMusic_;
};

}  // namespace platform
