#pragma once
// A surface with SDL's software renderer drawing into it, over a pattern of its
// own so that what is blended onto it shows: for the tests that hold our draws
// against SDL's own.
#include <SDL.h>

#include <cstddef>
#include <vector>

struct PatternedCanvas {
  PatternedCanvas(int width, int height, Uint32 format) : height_(height) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    for (int i = 0; i < surface->pitch * height; ++i) pixels[i] = static_cast<Uint8>(i * 7 % 251);
    renderer = SDL_CreateSoftwareRenderer(surface);
  }
  ~PatternedCanvas() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  PatternedCanvas(const PatternedCanvas&) = delete;
  PatternedCanvas& operator=(const PatternedCanvas&) = delete;

  std::vector<Uint8> Pixels() const {
    const auto* bytes = static_cast<const Uint8*>(surface->pixels);
    return {bytes, bytes + static_cast<size_t>(surface->pitch) * height_};
  }

  // `art` as a blended, linearly scaled texture of this renderer, as the game's sprites are; frees
  // `art`.
  SDL_Texture* TextureOf(SDL_Surface* art) const {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, art);
    SDL_FreeSurface(art);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;

 private:
  int height_;
};
