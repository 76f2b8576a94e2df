/*
 * Takes over the surface it is given: the size is copied before the surface is freed, and the
 * drawing modes are set only on a texture that exists.
 */
#include "platform/sdl/SurfaceTexture.h"

#include <SDL.h>

namespace platform {

SizedTexture TextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
  SizedTexture made;
  if (!surface) return made;
  made.texture = SDL_CreateTextureFromSurface(renderer, surface);
  made.width = surface->w;
  made.height = surface->h;
  SDL_FreeSurface(surface);
  if (made.texture) {
    SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
  }
  return made;
}

}  // namespace platform
