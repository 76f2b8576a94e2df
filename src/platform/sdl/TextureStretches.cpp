#include "platform/sdl/TextureStretches.h"

#include <SDL.h>

#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

#include "platform/sdl/KeptEntries.h"

namespace platform {

namespace {
// A stretch not drawn for this many drawn frames is freed.
constexpr int64_t kKeptFrames = 120;
// At most this many pixels of stretches at once (16 MiB); past it, SDL stretches.
constexpr int64_t kMaxPixels = 4 * 1024 * 1024;
// Stretches up to this size keep their pixels for tinted draws; a bigger one
// only when it is opaque (kept for its plain draws, its tinted ones are rare),
// read back at this draw.
constexpr int64_t kMaxPixelsKept = 64 * 64;
constexpr int kDrawsBeforeReadBack = 30;
// The layout SDL's software renderer turns textures in.
constexpr Uint32 kTurnedLayout = SDL_PIXELFORMAT_ARGB8888;

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
         std::strcmp(info.name, "software") == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE);
}
}  // namespace

TextureStretches::TextureStretches(SDL_Renderer* renderer, SDL_Surface* drawnOnto)
    : renderer_(renderer),
      active_(IsSoftware(renderer)),
      turns_(renderer),
      blends_(renderer, drawnOnto) {}

TextureStretches::~TextureStretches() {
  for (auto& [key, entry] : entries_) Free(entry);
}

void TextureStretches::Free(Entry& entry) {
  if (!entry.stretched) return;
  turns_.Forget(entry.stretched);
  blends_.Forget(entry.stretched);
  int w = 0, h = 0;
  SDL_QueryTexture(entry.stretched, nullptr, nullptr, &w, &h);
  pixels_ -= static_cast<int64_t>(w) * h;
  SDL_DestroyTexture(entry.stretched);
  entry.stretched = nullptr;
}

SDL_Texture* TextureStretches::Find(SDL_Texture* texture, int width, int height, bool turned) {
  if (!active_ || !texture || width < 1 || height < 1) return nullptr;
  auto [it, firstSight] = entries_.try_emplace({texture, width, height, turned});
  Entry& entry = it->second;
  entry.lastFrame = frame_;
  if (!entry.stretched && (!firstSight || FirstBigSize(it, turned))) {
    entry.stretched = Stretch(texture, width, height, turned);
  }
  // A big one drawn on and on (a background) is read back once, well after
  // it was made, so neither lands in its busy first frames.
  if (entry.stretched && ++entry.draws == kDrawsBeforeReadBack &&
      static_cast<int64_t>(width) * height > kMaxPixelsKept) {
    KeepIfOpaque(entry.stretched, width, height);
  }
  return entry.stretched;
}

// A big picture's only size (a background) is stretched at its first draw:
// SDL would stretch it into a scratch image of that size now anyway, and its
// next draw is spared a second stretch. A further size of it may be a step of
// an animation and waits for its second draw.
bool TextureStretches::FirstBigSize(std::map<Key, Entry>::const_iterator it, bool turned) const {
  const auto [texture, width, height, ignored] = it->first;
  if (turned || static_cast<int64_t>(width) * height <= kMaxPixelsKept) return false;
  const bool laterOne =
      std::next(it) != entries_.end() && std::get<0>(std::next(it)->first) == texture;
  const bool earlierOne = it != entries_.begin() && std::get<0>(std::prev(it)->first) == texture;
  return !laterOne && !earlierOne;
}

// An opaque stretch's pixels, for its plain draws (TextureBlends).
void TextureStretches::KeepIfOpaque(SDL_Texture* stretched, int width, int height) {
  std::vector<uint32_t> argb(static_cast<size_t>(width) * height);
  SDL_Texture* shown = SDL_GetRenderTarget(renderer_);
  const bool read = SDL_SetRenderTarget(renderer_, stretched) == 0 &&
                    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(),
                                         width * 4) == 0;
  SDL_SetRenderTarget(renderer_, shown);
  if (read) blends_.Keep(stretched, width, height, std::move(argb), true);
}

SDL_Texture* TextureStretches::FindTurn(SDL_Texture* texture, const SDL_FRect& dst, double angle,
                                        int flip, SDL_Rect& at) {
  return active_ ? turns_.Find(texture, dst, angle, flip, at) : nullptr;
}

void TextureStretches::KeepPixels(SDL_Texture* texture, const SDL_Surface& surface) {
  if (active_) blends_.Keep(texture, surface);
}

bool TextureStretches::Blend(SDL_Texture* texture, const SDL_FRect& dst, const SDL_Rect& clip,
                             uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  return active_ && blends_.Blend(texture, dst, clip, r, g, b, a);
}

bool TextureStretches::Fill(const SDL_FRect& rect, const SDL_Rect& clip, uint8_t r, uint8_t g,
                            uint8_t b, uint8_t a) {
  return active_ && blends_.Fill(rect, clip, r, g, b, a);
}

SDL_Texture* TextureStretches::Kept(SDL_Texture* texture, int width, int height,
                                    bool turned) const {
  const auto it = entries_.find({texture, width, height, turned});
  return active_ && it != entries_.end() ? it->second.stretched : nullptr;
}

bool TextureStretches::CopiesOver(SDL_Texture* texture, const SDL_FRect& dst, const SDL_Rect& clip,
                                  const SDL_FRect& region) const {
  return active_ && blends_.CopiesOver(texture, dst, clip, region);
}

// The source copied onto a texture of the wanted size, unblended and untinted:
// SDL's own stretch into its own scratch image, kept.
SDL_Texture* TextureStretches::Stretch(SDL_Texture* texture, int width, int height, bool turned) {
  Uint32 format = 0;
  if (SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0 ||
      SDL_ISPIXELFORMAT_INDEXED(format) || SDL_BYTESPERPIXEL(format) != 4 ||
      format == SDL_PIXELFORMAT_ARGB2101010) {
    return nullptr;
  }
  const int64_t pixels = static_cast<int64_t>(width) * height;
  if (pixels_ + pixels > kMaxPixels) return nullptr;
  SDL_Texture* made = SDL_CreateTexture(renderer_, turned ? kTurnedLayout : format,
                                        SDL_TEXTUREACCESS_TARGET, width, height);
  if (!made) return nullptr;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_ScaleMode scale = SDL_ScaleModeLinear;
  SDL_GetTextureBlendMode(texture, &blend);
  SDL_GetTextureScaleMode(texture, &scale);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_Texture* shown = SDL_GetRenderTarget(renderer_);
  const bool copied = SDL_SetRenderTarget(renderer_, made) == 0 &&
                      SDL_RenderCopy(renderer_, texture, nullptr, nullptr) == 0;
  // A small one's pixels, read back while it is the target, for its tinted
  // draws (TextureBlends): sparkles and badges fade by the hundred.
  std::vector<uint32_t> argb(copied && pixels <= kMaxPixelsKept ? static_cast<size_t>(pixels) : 0);
  const bool read =
      !argb.empty() && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                            argb.data(), width * 4) == 0;
  SDL_SetRenderTarget(renderer_, shown);
  SDL_SetTextureBlendMode(texture, blend);
  if (!copied) {
    SDL_DestroyTexture(made);
    return nullptr;
  }
  SDL_SetTextureBlendMode(made, blend);
  SDL_SetTextureScaleMode(made, scale);
  if (read) blends_.Keep(made, width, height, std::move(argb));
  pixels_ += pixels;
  ++made_;
  return made;
}

void TextureStretches::Forget(SDL_Texture* texture) {
  turns_.Forget(texture);
  blends_.Forget(texture);
  constexpr int kLowest = std::numeric_limits<int>::min();
  auto it = entries_.lower_bound({texture, kLowest, kLowest, false});
  while (it != entries_.end() && std::get<0>(it->first) == texture) {
    Free(it->second);
    it = entries_.erase(it);
  }
}

void TextureStretches::Clear() {
  for (auto& [key, entry] : entries_) Free(entry);
  entries_.clear();
  turns_.Clear();
  blends_.Clear();
}

void TextureStretches::EndFrame() {
  turns_.EndFrame();
  DropEntriesNotDrawnFor(entries_, frame_, kKeptFrames, [this](Entry& entry) { Free(entry); });
  ++frame_;
}

}  // namespace platform
