#pragma once

#include <string>
#include <vector>

#include "platform/Input.h"

namespace platform {

class Engine;
class GameObject;

// The part of the window that shows the game (letterboxed to the game's
// aspect), in window pixels, origin bottom-left.
struct Viewport {
  float x = 0, y = 0, width = 450, height = 800;
};

// Sound output. One-shots overlap; music is one looping stream.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void PlayOneShot(const std::string& clip, float volume, const std::string& source) = 0;
  virtual void PlayMusic(const std::string& clip, float volume) = 0;
  virtual void SetMusicVolume(float volume) = 0;
  virtual void StopMusic() = 0;
};

// What the engine needs from a platform: frame time, raw input, drawing, sound.
class Backend {
 public:
  virtual ~Backend() = default;
  // Called at the start of each frame: gathers platform events and returns
  // how long this frame lasts, in seconds.
  virtual double BeginFrame() = 0;
  // Hands over the input events gathered since the last call.
  virtual void TakeInput(std::vector<InputEvent>& into) = 0;
  virtual void Render(Engine& engine) = 0;
  // Gets ready to draw `root` and everything under it, shown yet or not: its
  // sprites and texts made at the size they are drawn (a window may make them
  // aside over the next frames), so the frame that first shows it costs no more
  // than the next. Draws nothing.
  virtual void Prepare(const GameObject& /*root*/) {}
  virtual AudioDevice& audio() = 0;
  virtual int screenWidth() const = 0;
  virtual int screenHeight() const = 0;
  virtual Viewport viewport() const = 0;
  virtual bool quitRequested() const { return false; }
};

}  // namespace platform
