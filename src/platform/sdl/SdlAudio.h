#pragma once

#include <atomic>
#include <string>
#include <unordered_map>

#include "platform/Backend.h"

struct Mix_Chunk;
struct SDL_Thread;
typedef struct _Mix_Music Mix_Music;  // NOLINT(bugprone-reserved-identifier): SDL_mixer's own name

namespace platform {

// Sound through SDL_mixer: clips by name from assets/Sounds (.wav or .ogg),
// each loaded once; one-shots on a free channel of 32, music as one looping
// stream with its own volume. Without an audio device it logs one line and
// stays silent; the game runs on.
//
// The device opens on a thread of its own, because opening it can wait for
// the sound server (here a failing ALSA open waits 100 ms) and the first
// frame needs no sound. Until it is open one-shots are dropped and the last
// music asked for is kept; Update() starts that music once the device is open.
class SdlAudio : public AudioDevice {
 public:
  explicit SdlAudio(bool wanted);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Once a frame: notices that the device has opened (or failed to).
  void Update();
  // Waits until the device is open or known to be missing.
  void WaitUntilOpened();
  bool available() const { return state_ == State::Open; }
  const std::string& playingMusic() const { return playingMusic_; }

  void PlayOneShot(const std::string& clip, float volume, const std::string& source) override;
  void PlayMusic(const std::string& clip, float volume) override;
  void SetMusicVolume(float volume) override;
  void StopMusic() override;

 private:
  enum class State { Silent, Opening, Open };
  static int OpenDevice(void* self);
  void TakeOpenedDevice();
  Mix_Chunk* Chunk(const std::string& clip);
  Mix_Music* Music(const std::string& clip);
  void StartMusic(const std::string& clip, float volume);

  State state_ = State::Silent;
  SDL_Thread* opener_ = nullptr;
  // The opening thread writes the two results below, then sets opened_.
  std::atomic<bool> opened_ = false;
  bool openSucceeded_ = false;
  std::string openError_;
  // The music asked for while the device was opening.
  std::string wantedMusic_;
  float wantedMusicVolume_ = 1.0f;
  // A clip that failed to load stays here as nullptr, so it is logged once.
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::unordered_map<std::string, Mix_Music*> music_;
  std::unordered_map<std::string, std::string> musicBytes_;
  std::string playingMusic_;
};

}  // namespace platform
