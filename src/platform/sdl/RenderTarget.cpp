#include "platform/sdl/RenderTarget.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sdl/DrawList.h"
#include "platform/sdl/TextureStretches.h"

namespace platform {

namespace {
constexpr Uint8 kOpaque = 255;
// Blended at no alpha, a colour or texture leaves every pixel as it was: a
// faded-out label (a big fall leaves hundreds) costs nothing to draw.
constexpr Uint8 kClear = 0;

Uint8 Channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

RenderTarget::RenderTarget(SDL_Renderer* renderer, int outputHeight, Viewport viewport,
                           TextureStretches* stretches)
    : renderer_(renderer), outputHeight_(outputHeight), viewport_(viewport), stretches_(stretches) {
  SDL_GetRendererOutputSize(renderer_, &output_.width, &output_.height);
  clip_ = output_;
}

bool RenderTarget::Overlaps(Rect r) const {
  return r.x < viewport_.x + viewport_.width && r.x + r.width > viewport_.x &&
         r.y < viewport_.y + viewport_.height && r.y + r.height > viewport_.y;
}

void RenderTarget::ClipTo(const Viewport& area) {
  if (list_) return list_->ClipTo(area);
  // Edges rounded, not sizes, so two areas that meet leave no seam between them.
  const int left = static_cast<int>(std::lround(area.x));
  const int right = static_cast<int>(std::lround(area.x + area.width));
  const int top = static_cast<int>(std::lround(FlipY(area.y + area.height)));
  const int bottom = static_cast<int>(std::lround(FlipY(area.y)));
  SDL_Rect clip{left, top, right - left, bottom - top};
  SDL_RenderSetClipRect(renderer_, &clip);
  SDL_Rect reached{};
  const SDL_Rect whole{output_.x, output_.y, output_.width, output_.height};
  SDL_IntersectRect(&clip, &whole, &reached);
  clip_ = {reached.x, reached.y, reached.w, reached.h};
}

void RenderTarget::Fill(Rect r, Color color) {
  if (list_) return list_->Fill(r, color);
  const Uint8 alpha = Channel(color.a);
  if (alpha == kClear) return;
  SDL_FRect dst{r.x, FlipY(r.y + r.height), r.width, r.height};
  if (stretches_ && stretches_->Fill(dst, {clip_.x, clip_.y, clip_.width, clip_.height},
                                     Channel(color.r), Channel(color.g), Channel(color.b), alpha)) {
    return;
  }
  // Blending an opaque colour gives that colour: a software renderer fills
  // plainly, many times faster (the world's background is the whole screen).
  SDL_SetRenderDrawBlendMode(renderer_,
                             alpha == kOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), alpha);
  SDL_RenderFillRectF(renderer_, &dst);
}

void RenderTarget::Draw(SDL_Texture* texture, Rect r, Color tint, float degrees, bool flipX,
                        bool flipY) {
  if (list_) return list_->Draw(texture, r, tint, degrees, flipX, flipY);
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  if (Channel(tint.a) == kClear && SDL_GetTextureBlendMode(texture, &blend) == 0 &&
      blend == SDL_BLENDMODE_BLEND) {
    return;
  }
  SDL_FRect dst{r.x, FlipY(r.y + r.height), r.width, r.height};
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  // SDL's own test for a plain copy.
  const double angle = -degrees;
  const bool turned = flip != SDL_FLIP_NONE || static_cast<int>(angle / 360) != angle / 360;
  texture = Stretched(texture, dst.x, dst.y, dst.w, dst.h, turned);
  const SDL_Rect clip{clip_.x, clip_.y, clip_.width, clip_.height};
  if (!turned && stretches_ &&
      stretches_->Blend(texture, dst, clip, Channel(tint.r), Channel(tint.g), Channel(tint.b),
                        Channel(tint.a))) {
    return;
  }
  SDL_Rect at{};
  SDL_Texture* kept =
      turned && stretches_ ? stretches_->FindTurn(texture, dst, angle, flip, at) : nullptr;
  if (kept) texture = kept;
  SDL_SetTextureColorMod(texture, Channel(tint.r), Channel(tint.g), Channel(tint.b));
  SDL_SetTextureAlphaMod(texture, Channel(tint.a));
  // A kept turn is SDL's own turned copy: blended in as it is, where SDL would blend it.
  if (kept) {
    SDL_RenderCopy(renderer_, kept, nullptr, &at);
    return;
  }
  // SDL turns clockwise on its y-down screen; ours turns anticlockwise, y up.
  SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, angle, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
}

// SDL's software renderer truncates a rect to whole pixels, stretches the
// texture to that size in a scratch image of the texture's layout, then
// blends it in; a turned or mirrored one is stretched whole first, then turned.
// A kept stretch gives the same pixels unless SDL would stretch only a part:
// a rect on the window that the clip cuts.
SDL_Texture* RenderTarget::Stretched(SDL_Texture* texture, float x, float y, float width,
                                     float height, bool turned) const {
  if (!stretches_ || !WouldStretch(texture, x, y, width, height, turned)) return texture;
  SDL_Texture* stretched =
      stretches_->Find(texture, static_cast<int>(width), static_cast<int>(height), turned);
  return stretched ? stretched : texture;
}

bool RenderTarget::WouldStretch(SDL_Texture* texture, float x, float y, float width, float height,
                                bool turned) const {
  const auto left = static_cast<int>(x), top = static_cast<int>(y);
  const auto w = static_cast<int>(width), h = static_cast<int>(height);
  int ownWidth = 0, ownHeight = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &ownWidth, &ownHeight);
  if (w == ownWidth && h == ownHeight) return false;
  const bool onTheWindow =
      left >= 0 && top >= 0 && left + w <= output_.width && top + h <= output_.height;
  const bool insideTheClip = left >= clip_.x && top >= clip_.y &&
                             left + w <= clip_.x + clip_.width && top + h <= clip_.y + clip_.height;
  return turned || !onTheWindow || insideTheClip;
}

// A fill followed at once by an untinted draw of a kept opaque picture over
// all of it (the camera's colour under a level's background) never shows.
bool RenderTarget::Hides(Rect fill, SDL_Texture* texture, Rect r, Color tint, float degrees,
                         bool flipX, bool flipY) const {
  if (list_ || !stretches_ || flipX || flipY || degrees != 0 || !texture) return false;
  if ((Channel(tint.r) & Channel(tint.g) & Channel(tint.b) & Channel(tint.a)) != kOpaque) {
    return false;
  }
  const SDL_FRect dst{r.x, FlipY(r.y + r.height), r.width, r.height};
  SDL_Texture* drawn = texture;
  if (WouldStretch(texture, dst.x, dst.y, dst.w, dst.h, false)) {
    drawn = stretches_->Kept(texture, static_cast<int>(dst.w), static_cast<int>(dst.h), false);
  }
  const SDL_FRect filled{fill.x, FlipY(fill.y + fill.height), fill.width, fill.height};
  return drawn &&
         stretches_->CopiesOver(drawn, dst, {clip_.x, clip_.y, clip_.width, clip_.height}, filled);
}

void RenderTarget::FillTriangles(std::span<const Vec2> corners, Color color) {
  if (corners.size() < 3) return;
  if (list_) return list_->FillTriangles(corners, color);
  SDL_Color c{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(corners.size());
  for (Vec2 p : corners) vertices.push_back({{p.x, FlipY(p.y)}, c, {0, 0}});
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size() / 3 * 3),
                     nullptr, 0);
}

}  // namespace platform
