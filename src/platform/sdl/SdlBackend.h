#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"

namespace platform {

struct SdlBackendOptions {
  int windowWidth = 450;
  int windowHeight = 800;
  std::string title = "Popsling";
  // Every frame lasts frameTime instead of the real time passed (screenshots),
  // and follows the last at once, unless art is being made aside.
  bool fixedFrameTime = false;
  double frameTime = 1.0 / 60.0;
  bool audio = true;
  // Where rasterised SVGs are kept between starts; empty: nowhere.
  std::filesystem::path rasterFolder;
  // SVGs rasterised on worker threads; a frame whose art is not made yet is not
  // shown, and no frame waits for the workers.
  bool rasteriseAside = true;
};

// The game in a desktop or phone window through SDL2: a resizable portrait
// window with the game letterboxed to 9:16 inside it, mouse and touch as the
// pointer, keys, sprites and text through SDL_image and SDL_ttf, sound
// through SDL_mixer (silent when there is no audio device).
//
// Each frame is drawn in this order: the main camera's background colour;
// sprites, line renderers and text meshes of active objects, sorted by
// sorting layer (see SortingLayers) then order, ties in creation order;
// then the canvases (see Canvas). Nothing is drawn outside the viewport.
class SdlBackend : public Backend {
 public:
  explicit SdlBackend(SdlBackendOptions options = {});
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // False when SDL or its window could not start (the reason was logged).
  bool ok() const;

  double BeginFrame() override;
  void TakeInput(std::vector<InputEvent>& into) override;
  void Render(Engine& engine) override;
  void Prepare(const GameObject& root) override;
  // Before the first frame: shows a plain picture of `splash` colour and
  // records the loaded scene once, unseen, so the art it shows is made now
  // (with an empty sprite cache, a phone's first start) and not in a frame.
  void PrepareFirstFrame(Color splash);
  AudioDevice& audio() override;
  int screenWidth() const override;
  int screenHeight() const override;
  Viewport viewport() const override;
  bool quitRequested() const override;
  void RequestQuit();

  // The next Render also writes the window's pixels to a PNG file.
  void RequestScreenshot(std::filesystem::path file);
  // Whether the last requested screenshot was written.
  bool screenshotWritten() const;

  // How many times sprites and texts were rasterised so far.
  int spriteRasterCount() const;
  int textRasterCount() const;
  // Frames actually drawn and presented; a frame like the one shown is skipped.
  int framesDrawn() const;
  // Whether sprites asked for are still being made aside.
  bool spritesBeingMade() const;
  // Seconds the last frame waited for its turn (the display's pace) before it
  // began: no part of what the frame cost.
  double lastPause() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
