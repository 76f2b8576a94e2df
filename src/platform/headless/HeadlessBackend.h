#pragma once

#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Math.h"

namespace platform {

// One one-shot as the headless backend heard it.
struct PlayedSound {
  std::string clip;
  std::string source;
  float volume;
};

// Records sound instead of playing it, so tests can count one-shots.
class RecordingAudio : public AudioDevice {
 public:
  void PlayOneShot(const std::string& clip, float volume, const std::string& source) override {
    played.push_back({clip, source, volume});
  }
  void PlayMusic(const std::string& clip, float volume) override {
    music = clip;
    musicVolume = volume;
  }
  void SetMusicVolume(float volume) override { musicVolume = volume; }
  void StopMusic() override { music.clear(); }
  int CountOf(const std::string& clip) const;

  std::vector<PlayedSound> played;
  std::string music;
  float musicVolume = 0;
};

// No window: a fixed frame time, scripted pointer and keys, recorded sound.
// Scripted input is delivered with the next frame's latch.
class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(int width = 450, int height = 800, double frameTime = 1.0 / 60.0)
      : width_(width), height_(height), frameTime_(frameTime) {}

  void SetFrameTime(double seconds) { frameTime_ = seconds; }

  // Pointer at a screen point (window pixels, origin bottom-left) ...
  void PressAt(Vec2 screen);
  void MoveTo(Vec2 screen);
  void ReleaseAt(Vec2 screen);
  // ... or at a world point, through the main camera.
  void PressAtWorld(Vec2 world);
  void MoveToWorld(Vec2 world);
  void ReleaseAtWorld(Vec2 world);
  void PressKey(KeyCode key);
  void ReleaseKey(KeyCode key);
  // Down in one frame, up in the next.
  void TapKey(KeyCode key);

  RecordingAudio& sounds() { return audio_; }

  double BeginFrame() override;
  void TakeInput(std::vector<InputEvent>& into) override;
  void Render(Engine&) override { ++framesRendered_; }
  AudioDevice& audio() override { return audio_; }
  int screenWidth() const override { return width_; }
  int screenHeight() const override { return height_; }
  Viewport viewport() const override;
  int framesRendered() const { return framesRendered_; }

 private:
  Vec2 WorldToScreen(Vec2 world) const;

  int width_, height_;
  double frameTime_;
  std::vector<InputEvent> queued_;
  std::vector<KeyCode> releaseNextFrame_;
  RecordingAudio audio_;
  int framesRendered_ = 0;
};

}  // namespace platform
