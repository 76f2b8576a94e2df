#pragma once

#include <cstdint>

#include "platform/Backend.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/WorldRenderer.h"

struct SDL_Renderer;

namespace platform {

class GameObject;
class SpriteCache;
class TextCache;
class TextureStretches;

// One frame of the window: the scene recorded into draw calls (the world in
// the content viewport, then the canvases, each in its own area), and those
// calls played onto a renderer. The window and the benchmarks draw through it.
class WindowFrame {
 public:
  WindowFrame(SpriteCache& sprites, TextCache& texts);

  // Records the scene: the world camera into `content`, the canvases into `screen`.
  void Record(int outputHeight, Viewport content, Viewport screen);
  // Clears `renderer` to black and makes the recorded calls on it.
  void PlayOnto(SDL_Renderer* renderer, int outputHeight, Viewport screen,
                TextureStretches* stretches) const;
  // Records `root` and everything under it into a list of its own, shown yet
  // or not, and forgets the calls: what it shows is then rasterised.
  void Prepare(const GameObject& root, int outputHeight, Viewport screen);
  const DrawList& calls() const { return calls_; }

 private:
  SpriteCache& sprites_;
  TextCache& texts_;
  WorldRenderer world_;
  DrawList calls_;
};

}  // namespace platform
