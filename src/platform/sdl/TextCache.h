#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/sdl/SurfaceTexture.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name

namespace platform {

class Object;
class TextureStretches;

// One rasterised block of text, white, to be tinted when drawn.
using TextTexture = SizedTexture;

struct TextSize {
  int width = 0, height = 0;
};

// How a label's text is set; a change in any of these needs a new raster.
struct TextShape {
  int pixelSize = 0;
  bool bold = false;
  // 0: break lines only at '\n'.
  int wrapWidth = 0;
  // 0 left, 1 centre, 2 right: how wrapped lines line up.
  int lineAlign = 1;
  bool operator==(const TextShape&) const = default;
};

// The rasterised text of each label (Text, TextMesh), kept until the label
// changes or dies. Text is rasterised white and tinted when drawn, so fading
// or recolouring a label costs no new raster. DejaVu Sans, regular and bold, from
// the assets (Fonts/).
class TextCache {
 public:
  // `stretches`, if any, hears of every raster freed.
  explicit TextCache(SDL_Renderer* renderer, TextureStretches* stretches = nullptr);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The label's texture. It is rasterised again only when the shape changed,
  // or `version` moved and the text differs from the last one; nullptr for
  // empty text or when no font could be opened.
  const TextTexture* Get(const Object& label, uint64_t version, const std::string& text,
                         const TextShape& shape);
  // The size of the text's raster, without keeping one (nothing for empty
  // text or no font). Needs no renderer: the text-fit checks use it.
  TextSize Measure(const std::string& text, const TextShape& shape);
  // The characters of `text` the font has no glyph for, in UTF-8 ("" when
  // it can draw them all).
  std::string MissingGlyphs(const std::string& text, bool bold);
  // Frees the textures of labels that were destroyed.
  void DropDead();
  // Frees every label's texture; each is rasterised again when next drawn.
  void DropTextures();
  int rasterCount() const { return rasterCount_; }

 private:
  struct Entry {
    std::weak_ptr<const char> life;
    uint64_t version = 0;
    std::string text;
    TextShape shape;
    TextTexture raster;
  };

  TTF_Font* Font(bool bold, int pixelSize);
  // The font file's bytes, read once from the assets; SDL_ttf reads them while the font is open.
  const std::string* FontBytes(bool bold);
  void Free(TextTexture& raster);
  SDL_Surface* Render(const std::string& text, const TextShape& shape);
  TextTexture Rasterise(const std::string& text, const TextShape& shape);

  SDL_Renderer* renderer_;
  TextureStretches* stretches_;
  std::unordered_map<const Object*, Entry> entries_;
  std::map<std::pair<bool, int>, TTF_Font*> fonts_;
  std::optional<std::string> fontBytes_[2];
  bool reportedNoFont_ = false;
  int rasterCount_ = 0;
};

}  // namespace platform
