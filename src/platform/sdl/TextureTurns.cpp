#include "platform/sdl/TextureTurns.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "platform/sdl/KeptEntries.h"

namespace platform {

namespace {
// A copy not drawn for this many drawn frames is freed.
constexpr int64_t kKeptFrames = 120;
// At most this many pixels of copies at once (16 MiB); past it, SDL turns.
constexpr int64_t kMaxPixels = 4 * 1024 * 1024;
// The layout SDL turns a texture in when it has to stretch it first.
constexpr Uint32 kTurnedLayout = SDL_PIXELFORMAT_ARGB8888;

// The whole numbers SDL's software turn works from: the sine and cosine in
// 1/65536 steps and the box the turned rect lands in, relative to it. Worked
// out as SDL works them out (SDLgfx_rotozoomSurfaceSizeTrig), step for step.
struct SoftwareTurn {
  int sine = 0, cosine = 0;
  SDL_Rect box{};
};

std::optional<SoftwareTurn> SoftwareTurnOf(int width, int height, double angle, SDL_FPoint centre) {
  // Quarter turns take SDL's other way, which needs no copy kept.
  if (static_cast<int>(angle / 90) == angle / 90) return std::nullopt;
  const double radians = angle * (std::numbers::pi / 180.0);
  const double sine = std::sin(radians);
  const double cosine = std::cos(radians);
  double left = std::numeric_limits<double>::infinity(), right = -left;
  double top = left, bottom = -left;
  const double w = width, h = height;
  for (auto [x, y] : {std::pair{0.5, 0.5}, {w - 0.5, 0.5}, {0.5, h - 0.5}, {w - 0.5, h - 0.5}}) {
    x -= centre.x;
    y -= centre.y;
    double turnedX = cosine * x - sine * y;
    double turnedY = sine * x + cosine * y;
    turnedX += centre.x;
    turnedY += centre.y;
    left = std::min(left, turnedX);
    right = std::max(right, turnedX);
    top = std::min(top, turnedY);
    bottom = std::max(bottom, turnedY);
  }
  SoftwareTurn turn;
  turn.box.x = static_cast<int>(std::floor(left));
  turn.box.y = static_cast<int>(std::floor(top));
  turn.box.w = static_cast<int>(std::ceil(right)) - turn.box.x;
  turn.box.h = static_cast<int>(std::ceil(bottom)) - turn.box.y;
  // SDL turns clockwise: the sine it steps by is the negated one.
  turn.sine = static_cast<int>(-sine * 65536.0);
  turn.cosine = static_cast<int>(cosine * 65536.0);
  return turn;
}

bool IsAlphaOf8888(Uint32 format) {
  return SDL_BITSPERPIXEL(format) == 32 && SDL_PIXELLAYOUT(format) == SDL_PACKEDLAYOUT_8888 &&
         SDL_ISPIXELFORMAT_ALPHA(format);
}
}  // namespace

TextureTurns::~TextureTurns() { Clear(); }

void TextureTurns::Free(Entry& entry) {
  if (!entry.turned) return;
  int w = 0, h = 0;
  SDL_QueryTexture(entry.turned, nullptr, nullptr, &w, &h);
  pixels_ -= static_cast<int64_t>(w) * h;
  SDL_DestroyTexture(entry.turned);
  entry.turned = nullptr;
}

SDL_Texture* TextureTurns::Find(SDL_Texture* texture, const SDL_FRect& dst, double angle, int flip,
                                SDL_Rect& at) {
  Uint32 format = 0;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_ScaleMode scale = SDL_ScaleModeLinear;
  float scaleX = 0, scaleY = 0;
  SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
  // Only a blended texture with alpha on an unscaled renderer: the case worked through here.
  if (!texture || scaleX != 1 || scaleY != 1 ||
      SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0 ||
      !SDL_ISPIXELFORMAT_ALPHA(format) || SDL_GetTextureBlendMode(texture, &blend) != 0 ||
      blend != SDL_BLENDMODE_BLEND || SDL_GetTextureScaleMode(texture, &scale) != 0) {
    return nullptr;
  }
  const int width = static_cast<int>(dst.w), height = static_cast<int>(dst.h);
  const SDL_FPoint centre{dst.w / 2.0f, dst.h / 2.0f};
  const std::optional<SoftwareTurn> turn = SoftwareTurnOf(width, height, angle, centre);
  if (!turn || width < 1 || height < 1 || turn->box.w < 1 || turn->box.h < 1) return nullptr;
  const SDL_Rect& box = turn->box;
  const int smooth = scale == SDL_ScaleModeNearest ? 0 : 1;
  auto [it, firstSight] =
      entries_.try_emplace({texture, width, height, centre.x, centre.y, turn->sine, turn->cosine,
                            box.x, box.y, box.w, box.h, flip | smooth << 2});
  Entry& entry = it->second;
  entry.lastFrame = frame_;
  if (!entry.turned && !firstSight) entry.turned = Turn(texture, dst, angle, flip, box);
  if (!entry.turned) return nullptr;
  at = {static_cast<int>(dst.x) + box.x, static_cast<int>(dst.y) + box.y, box.w, box.h};
  return entry.turned;
}

// SDL's own turned copy, drawn onto a clear texture of the box's size. Drawn
// unblended, SDL lays the copy's every pixel, alpha and colour, onto the
// target as they are; the copy is in the layout SDL makes it in.
SDL_Texture* TextureTurns::Turn(SDL_Texture* texture, const SDL_FRect& dst, double angle, int flip,
                                const SDL_Rect& box) {
  const int64_t pixels = static_cast<int64_t>(box.w) * box.h;
  if (pixels_ + pixels > kMaxPixels) return nullptr;
  Uint32 format = 0;
  int ownWidth = 0, ownHeight = 0;
  SDL_QueryTexture(texture, &format, nullptr, &ownWidth, &ownHeight);
  const bool asItIs = IsAlphaOf8888(format) && ownWidth == static_cast<int>(dst.w) &&
                      ownHeight == static_cast<int>(dst.h);
  SDL_Texture* made = SDL_CreateTexture(renderer_, asItIs ? format : kTurnedLayout,
                                        SDL_TEXTUREACCESS_TARGET, box.w, box.h);
  if (!made) return nullptr;

  Uint8 r = 255, g = 255, b = 255, a = 255, drawR = 0, drawG = 0, drawB = 0, drawA = 0;
  SDL_BlendMode drawBlend = SDL_BLENDMODE_NONE;
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(texture, &a);
  SDL_GetRenderDrawColor(renderer_, &drawR, &drawG, &drawB, &drawA);
  SDL_GetRenderDrawBlendMode(renderer_, &drawBlend);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);

  SDL_Texture* shown = SDL_GetRenderTarget(renderer_);
  const SDL_FRect where{static_cast<float>(-box.x), static_cast<float>(-box.y), dst.w, dst.h};
  const bool drawn = SDL_SetRenderTarget(renderer_, made) == 0 &&
                     SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0) == 0 &&
                     SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE) == 0 &&
                     SDL_RenderClear(renderer_) == 0 &&
                     SDL_RenderCopyExF(renderer_, texture, nullptr, &where, angle, nullptr,
                                       static_cast<SDL_RendererFlip>(flip)) == 0;
  SDL_SetRenderTarget(renderer_, shown);
  SDL_SetRenderDrawColor(renderer_, drawR, drawG, drawB, drawA);
  SDL_SetRenderDrawBlendMode(renderer_, drawBlend);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(texture, r, g, b);
  SDL_SetTextureAlphaMod(texture, a);
  if (!drawn) {
    SDL_DestroyTexture(made);
    return nullptr;
  }
  SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  pixels_ += pixels;
  ++made_;
  return made;
}

void TextureTurns::Forget(SDL_Texture* texture) {
  auto it = entries_.lower_bound(
      {texture, std::numeric_limits<int>::min(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  while (it != entries_.end() && std::get<0>(it->first) == texture) {
    Free(it->second);
    it = entries_.erase(it);
  }
}

void TextureTurns::Clear() {
  for (auto& [key, entry] : entries_) Free(entry);
  entries_.clear();
}

void TextureTurns::EndFrame() {
  DropEntriesNotDrawnFor(entries_, frame_, kKeptFrames, [this](Entry& entry) { Free(entry); });
  ++frame_;
}

}  // namespace platform
