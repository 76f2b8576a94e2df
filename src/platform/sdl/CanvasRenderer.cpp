/*
 * Turns canvases into fills and texture draws on a RenderTarget. Draw sets the clip and works out
 * the scale factor once per canvas, then DrawObject finds one screen rect that an object's image
 * and text share. Prepare sends a single subtree through the same per-object path, but sets no
 * clip of its own. Textures come from the sprite and text caches, which the renderer only refers
 * to, so both must outlive it.
 */
#include "platform/sdl/CanvasRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/sdl/RenderTarget.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"

namespace platform {

namespace {
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// An enabled Button on the same object tints the image; a disabled one leaves the image its own
// colour.
Color ImageColor(const Image& image) {
  auto* button = image.GetComponent<Button>();
  return button && button->enabled ? Multiply(image.color, button->tint()) : image.color;
}

// The largest rect of the sprite's own shape that fits in `r`, centred.
Rect FitAspect(Rect r, int width, int height) {
  if (width <= 0 || height <= 0 || r.width <= 0 || r.height <= 0) return r;
  // The smaller ratio wins, so neither side overflows: a 200x100 sprite in a 100x100 rect gets
  // min(0.5, 1) = 0.5 and is drawn 100x50, 25 up from the bottom.
  float scale =
      std::min(r.width / static_cast<float>(width), r.height / static_cast<float>(height));
  float w = static_cast<float>(width) * scale, h = static_cast<float>(height) * scale;
  return {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
}

void DrawImage(RenderTarget& target, SpriteCache& sprites, const Image& image, Rect r) {
  Color color = ImageColor(image);
  if (image.sprite.empty()) {
    target.Fill(r, color);
    return;
  }
  if (image.preserveAspect) {
    int w = 0, h = 0;
    // Fitted before the texture is asked for, so Get receives the size really drawn. If the
    // natural size is not known, the whole rect is used.
    if (sprites.NaturalSize(image.sprite, w, h)) r = FitAspect(r, w, h);
  }
  if (const SpriteTexture* tex = sprites.Get(image.sprite, r.width, r.height)) {
    target.Draw(tex->texture, r, color);
  } else {
    // A sprite without a texture shows as a pinkish block, still multiplied by the image's colour
    // so that it fades along with it.
    target.Fill(r, Multiply(color, {1, 0.4f, 0.8f, 0.85f}));
  }
}

// The remainder is the column when anchors are counted in rows of three: 0, 3 and 6 give 0, and 5
// gives 2.
int LineAlign(TextAnchor a) { return static_cast<int>(a) % 3; }

void DrawText(RenderTarget& target, TextCache& texts, const Text& label, Rect r,
              float canvasScale) {
  // Rasterised at the unscaled size; a scaled parent (a popup growing in)
  // stretches the raster instead of asking for new ones every frame.
  float objectScale = std::abs(label.transform().lossyScale().y);
  // A zero scale falls back to 1, because the wrap width below divides by it.
  float stretch = objectScale > 0 ? objectScale : 1;
  int pixelSize = static_cast<int>(std::lround(label.fontSize() * canvasScale));
  // Dividing by the stretch keeps the wrap width steady while a parent scales: 150 pixels at
  // stretch 0.5 wraps at 300, as 300 does at full size. It is at least 1 because 0 stands for
  // unwrapped text.
  int wrapWidth = label.wrap ? std::max(1, static_cast<int>(r.width / stretch)) : 0;
  const TextTexture* tex =
      texts.Get(label, label.version(), label.text(),
                {pixelSize, label.bold(), wrapWidth, LineAlign(label.alignment)});
  if (!tex) return;
  float w = static_cast<float>(tex->width) * stretch, h = static_cast<float>(tex->height) * stretch;
  // A line too long for its rect (a long level number, a long word) is drawn
  // smaller rather than past the rect's edges; wrapped text shrinks to its height.
  float fit = 1;
  if (w > r.width && w > 0) fit = r.width / w;
  // The tighter limit wins: 300 wide in 200 gives 0.67, 120 high in 100 gives 0.83, so 0.67 is
  // used for both sides.
  if (label.wrap && h > r.height && h > 0) fit = std::min(fit, r.height / h);
  w *= fit;
  h *= fit;
  float fx = AnchorFractionX(label.alignment), fy = AnchorFractionY(label.alignment);
  // The anchor fraction shares out the spare room: 40 spare pixels at 0.5 move the text by 20.
  Rect placed{r.x + (r.width - w) * fx, r.y + (r.height - h) * fy, w, h};
  if (label.shadowColor.a > 0) {
    // Scaled by the same factors as the glyphs, so the shadow keeps its distance in proportion to
    // the text.
    Vec2 offset = label.shadowOffset * (canvasScale * stretch * fit);
    Rect shadow{placed.x + offset.x, placed.y + offset.y, w, h};
    // Drawn first so the label covers it. The alphas multiply, so a shadow of 0.5 under a label
    // faded to 0.4 is drawn at 0.2.
    target.Draw(tex->texture, shadow,
                {label.shadowColor.r, label.shadowColor.g, label.shadowColor.b,
                 label.shadowColor.a * label.color().a});
  }
  target.Draw(tex->texture, placed, label.color());
}
}  // namespace

void CanvasRenderer::Draw(RenderTarget& target) {
  for (Canvas* canvas : Canvas::InDrawOrder()) DrawCanvas(target, *canvas);
}

void CanvasRenderer::DrawCanvas(RenderTarget& target, const Canvas& canvas) {
  const Viewport& viewport = target.viewport();
  target.ClipTo(canvas.Area(viewport));
  float canvasScale = canvas.ScaleFactor(viewport);
  for (GameObject* o : canvas.ObjectsInDrawOrder()) DrawObject(target, *o, canvasScale);
}

void CanvasRenderer::Prepare(RenderTarget& target, const GameObject& root) {
  // The scale factor comes from the root canvas, so an object without one draws nothing.
  if (const Canvas* canvas = Canvas::RootOf(root)) {
    DrawTree(target, root, canvas->ScaleFactor(target.viewport()));
  }
}

void CanvasRenderer::DrawTree(RenderTarget& target, const GameObject& root, float canvasScale) {
  DrawObject(target, root, canvasScale);
  for (const GameObject* child : root.transform().children()) DrawTree(target, *child, canvasScale);
}

void CanvasRenderer::DrawObject(RenderTarget& target, const GameObject& object, float canvasScale) {
  auto* rect = object.GetComponent<RectTransform>();
  if (!rect) return;
  auto* image = object.GetComponent<Image>();
  auto* label = object.GetComponent<Text>();
  bool drawImage = image && image->enabled;
  bool drawLabel = label && label->enabled && !label->text().empty();
  if (!drawImage && !drawLabel) return;
  Rect r = rect->ScreenRect(target.viewport());
  // Tested before any cache is asked, so an object outside the viewport costs no texture, in
  // Prepare as well.
  if (!target.Overlaps(r)) return;
  if (drawImage) DrawImage(target, sprites_, *image, r);
  if (drawLabel) DrawText(target, texts_, *label, r, canvasScale);
}

}  // namespace platform
