/*
 * Records a frame as a list of draw calls and plays that list onto an SDL renderer. Record has to
 * run before PlayOnto, which reads only the list and so can repeat a frame without visiting the
 * scene. Prepare uses a list of its own and leaves the recorded frame alone.
 */
#include "platform/sdl/WindowFrame.h"

#include <SDL.h>

#include "platform/Camera.h"
#include "platform/sdl/CanvasRenderer.h"
#include "platform/sdl/RenderTarget.h"

namespace platform {

WindowFrame::WindowFrame(SpriteCache& sprites, TextCache& texts)
    : sprites_(sprites), texts_(texts), world_(sprites, texts) {}

void WindowFrame::Record(int outputHeight, Viewport content, Viewport screen) {
  calls_.Clear();
  RenderTarget world(calls_, outputHeight, content);
  world.ClipTo(world.viewport());
  // Without a main camera the world is left out, but the canvases are still recorded.
  if (Camera* camera = Camera::main()) world_.Draw(world, *camera);
  RenderTarget canvases(calls_, outputHeight, screen);
  CanvasRenderer(sprites_, texts_).Draw(canvases);
}

void WindowFrame::Prepare(const GameObject& root, int outputHeight, Viewport screen) {
  DrawList unseen;
  RenderTarget canvases(unseen, outputHeight, screen);
  CanvasRenderer(sprites_, texts_).Prepare(canvases, root);
}

void WindowFrame::PlayOnto(SDL_Renderer* renderer, int outputHeight, Viewport screen,
                           TextureStretches* stretches) const {
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  RenderTarget window(renderer, outputHeight, screen, stretches);
  calls_.PlayOnto(window);
  // A null rectangle turns clipping off, so no clip from the played calls outlives the frame.
  SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace platform
