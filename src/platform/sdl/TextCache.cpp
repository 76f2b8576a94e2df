/*
 * Keeps one white raster per label, keyed by the label's address and checked against its life
 * token. Get decides whether that raster is stale; if so, Render sets the text as a surface and
 * Rasterise turns it into the texture that replaces the old one. Fonts open on first use, one for
 * each weight and clamped size, over file bytes that must outlive them. Measure and MissingGlyphs
 * share those fonts but leave the labels' entries alone.
 */
#include "platform/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/sdl/TextureStretches.h"

namespace platform {

namespace {
constexpr const char* kRegularFont = "Fonts/DejaVuSans.ttf";
constexpr const char* kBoldFont = "Fonts/DejaVuSans-Bold.ttf";
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 512;
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, TextureStretches* stretches)
    : renderer_(renderer), stretches_(stretches) {}

TextCache::~TextCache() {
  for (auto& [label, entry] : entries_) {
    if (entry.raster.texture) SDL_DestroyTexture(entry.raster.texture);
  }
  // The fonts read from fontBytes_, which as a member is destroyed only after this body, so they
  // close while their bytes still exist.
  for (auto& [key, font] : fonts_) {
    if (font) TTF_CloseFont(font);
  }
}

const std::string* TextCache::FontBytes(bool bold) {
  std::optional<std::string>& bytes = fontBytes_[bold ? 1 : 0];
  // A failed read is remembered too, so each weight's file is asked for once.
  if (!bytes) bytes = Resources::ReadAsset(bold ? kBoldFont : kRegularFont).value_or("");
  return bytes->empty() ? nullptr : &*bytes;
}

TTF_Font* TextCache::Font(bool bold, int pixelSize) {
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  // Sizes 600 and 512 share one font, as the key is the clamped size. A font that fails to open
  // stays as null and is not tried again.
  auto [it, inserted] = fonts_.try_emplace({bold, pixelSize}, nullptr);
  if (inserted) {
    const std::string* bytes = FontBytes(bold);
    SDL_RWops* data =
        bytes ? SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())) : nullptr;
    // freesrc 1: the font closes its reader.
    if (data) it->second = TTF_OpenFontRW(data, 1, pixelSize);
    if (!it->second && !reportedNoFont_) {
      reportedNoFont_ = true;
      Log(std::string("Text: cannot open the asset ") + (bold ? kBoldFont : kRegularFont) + ": " +
          (bytes ? TTF_GetError() : "missing or unreadable"));
    }
  }
  return it->second;
}

void TextCache::Free(TextTexture& raster) {
  if (raster.texture) {
    // Told before the texture goes, since a later texture may get the same address.
    if (stretches_) stretches_->Forget(raster.texture);
    SDL_DestroyTexture(raster.texture);
  }
  raster = {};
}

SDL_Surface* TextCache::Render(const std::string& text, const TextShape& shape) {
  TTF_Font* font = text.empty() ? nullptr : Font(shape.bold, shape.pixelSize);
  if (!font) return nullptr;
  // The font is shared between labels, so the alignment is set before each render.
  TTF_SetFontWrappedAlign(font, shape.lineAlign);
  return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                        static_cast<Uint32>(shape.wrapWidth));
}

TextSize TextCache::Measure(const std::string& text, const TextShape& shape) {
  SDL_Surface* surface = Render(text, shape);
  if (!surface) return {};
  TextSize size{surface->w, surface->h};
  SDL_FreeSurface(surface);
  return size;
}

namespace {
// The code points of UTF-8 text; a broken sequence reads as U+FFFD.
std::vector<std::pair<Uint32, std::string>> CodePoints(const std::string& text) {
  std::vector<std::pair<Uint32, std::string>> points;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80 ? 1 : lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : 4;
    // Strips the length bits from the lead byte: C3 A9 has length 2, so C3 & 1F gives 3, and 3 <<
    // 6 | 29 gives E9, the letter é.
    Uint32 point = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (size_t k = 1; k < length && i + k < text.size(); ++k) {
      point = point << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    // U+FFFD stands for a sequence cut off by the end of the text.
    points.emplace_back(i + length <= text.size() ? point : 0xFFFD, text.substr(i, length));
    i += length;
  }
  return points;
}
}  // namespace

std::string TextCache::MissingGlyphs(const std::string& text, bool bold) {
  // Any size would do for asking which glyphs exist. Without a font, the whole text counts as
  // missing.
  TTF_Font* font = Font(bold, kMinPixelSize);
  if (!font) return text;
  std::string missing;
  for (const auto& [point, bytes] : CodePoints(text)) {
    if (point != '\n' && !TTF_GlyphIsProvided32(font, point)) missing += bytes;
  }
  return missing;
}

TextTexture TextCache::Rasterise(const std::string& text, const TextShape& shape) {
  SDL_Surface* surface = Render(text, shape);
  // A software renderer blends a faded label quicker from pixels of its own.
  SDL_Surface* pixels =
      surface && stretches_ && stretches_->active() ? SDL_DuplicateSurface(surface) : nullptr;
  // This frees `surface`, so the copy of its pixels has to be taken before.
  TextTexture made = TextureFromSurface(renderer_, surface);
  if (made.texture) ++rasterCount_;
  if (pixels) {
    if (made.texture) stretches_->KeepPixels(made.texture, *pixels);
    SDL_FreeSurface(pixels);
  }
  return made;
}

const TextTexture* TextCache::Get(const Object& label, uint64_t version, const std::string& text,
                                  const TextShape& shape) {
  auto [it, inserted] = entries_.try_emplace(&label);
  Entry& entry = it->second;
  // A new label may reuse a dead one's address: its life token tells them apart.
  bool sameLabel =
      !inserted && !entry.life.expired() && entry.life.lock() == label.LifeToken().lock();
  // The text is compared only when the label says it changed something.
  bool stale =
      !sameLabel || !(entry.shape == shape) || (entry.version != version && entry.text != text);
  // The new state is stored even when rasterising fails, so a failed label is not tried again
  // until it changes.
  if (stale) {
    Free(entry.raster);
    entry.life = label.LifeToken();
    entry.text = text;
    entry.shape = shape;
    entry.raster = Rasterise(text, shape);
  }
  // Stored even when the text was the same, so the next call with this version skips the
  // comparison.
  entry.version = version;
  return entry.raster.texture ? &entry.raster : nullptr;
}

void TextCache::DropTextures() {
  // An entry does not free its texture when destroyed, so this comes before the clear.
  for (auto& [label, entry] : entries_) Free(entry.raster);
  entries_.clear();
}

void TextCache::DropDead() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.life.expired()) {
      Free(it->second.raster);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform
