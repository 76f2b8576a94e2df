#pragma once

#include "platform/Backend.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlBackend.h"

// A bot game drawn in a window: the run's headless backend keeps the frame
// time, the scripted input and the sound, the window draws every frame with
// the textures and text it keeps for the whole session, as the game does.
class WindowedBackend : public platform::Backend {
 public:
  WindowedBackend(platform::HeadlessBackend& run, platform::SdlBackend& window)
      : run_(run), window_(window) {}

  double BeginFrame() override {
    window_.BeginFrame();
    return run_.BeginFrame();
  }
  void TakeInput(std::vector<platform::InputEvent>& into) override { run_.TakeInput(into); }
  void Render(platform::Engine& engine) override { window_.Render(engine); }
  void Prepare(const platform::GameObject& root) override { window_.Prepare(root); }
  platform::AudioDevice& audio() override { return run_.audio(); }
  int screenWidth() const override { return run_.screenWidth(); }
  int screenHeight() const override { return run_.screenHeight(); }
  platform::Viewport viewport() const override { return run_.viewport(); }

 private:
  platform::HeadlessBackend& run_;
  platform::SdlBackend& window_;
};
