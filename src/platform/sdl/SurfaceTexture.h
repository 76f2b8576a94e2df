#pragma once

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {

// A texture and the size of the picture it was made from.
struct SizedTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
};

// Turns a rasterised picture (a sprite, a block of text) into a texture drawn
// blended and scaled smoothly, and frees the surface. A null surface or a
// texture SDL cannot make gives an empty texture with the surface's size.
SizedTexture TextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface);

}  // namespace platform
