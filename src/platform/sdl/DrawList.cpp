/*
 * Records drawing calls in order and folds each into a running signature, so two recordings can be
 * compared without walking their calls. Clear starts a new recording; PlayOnto later replays the
 * calls onto a target and leaves the list unchanged.
 */
#include "platform/sdl/DrawList.h"

#include "platform/sdl/RenderTarget.h"

namespace platform {

void DrawList::Clear() {
  calls_.clear();
  corners_.clear();
  // The signature must restart with the calls, or equal recordings would end with different
  // values.
  signature_ = kEmptySignature;
}

// FNV-1a over the raw bytes of each value.
template <class... Values>
void DrawList::Fold(const Values&... values) {
  auto fold = [this](const auto& value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    // A pointer value is folded as its address, on purpose.
    for (size_t i = 0; i < sizeof value; ++i)  // NOLINT(bugprone-sizeof-expression)
      signature_ = (signature_ ^ bytes[i]) * 1099511628211ull;
  };
  (fold(values), ...);
}

void DrawList::ClipTo(const Viewport& area) {
  // The leading letter marks the kind of call, so a clip and a fill with the same numbers fold
  // differently.
  Fold('C', area.x, area.y, area.width, area.height);
  calls_.push_back(
      {Kind::Clip, {area.x, area.y, area.width, area.height}, {}, nullptr, 0, false, false, 0, 0});
}

void DrawList::Fill(Rect r, Color color) {
  Fold('F', r.x, r.y, r.width, r.height, color.r, color.g, color.b, color.a);
  calls_.push_back({Kind::Fill, r, color, nullptr, 0, false, false, 0, 0});
}

void DrawList::Draw(SDL_Texture* texture, Rect r, Color tint, float degrees, bool flipX,
                    bool flipY) {
  Fold('D', texture, r.x, r.y, r.width, r.height, tint.r, tint.g, tint.b, tint.a, degrees, flipX,
       flipY);
  calls_.push_back({Kind::Draw, r, tint, texture, degrees, flipX, flipY, 0, 0});
}

void DrawList::FillTriangles(std::span<const Vec2> corners, Color color) {
  Fold('T', color.r, color.g, color.b, color.a);
  for (Vec2 p : corners) Fold(p.x, p.y);
  // Pushed before the corners are appended, so corners_.size() is still the index of this call's
  // first corner: after 6 stored corners, a triangle records first 6, count 3.
  calls_.push_back(
      {Kind::Triangles, {}, color, nullptr, 0, false, false, corners_.size(), corners.size()});
  corners_.insert(corners_.end(), corners.begin(), corners.end());
}

void DrawList::PlayOnto(RenderTarget& target) const {
  for (size_t i = 0; i < calls_.size(); ++i) {
    const Call& call = calls_[i];
    switch (call.kind) {
      case Kind::Clip:
        target.ClipTo({call.rect.x, call.rect.y, call.rect.width, call.rect.height});
        break;
      case Kind::Fill:
        // A fill is dropped when the target reports that the draw right after it hides it. Just
        // the immediate neighbour is checked, so a clip between them keeps the fill.
        if (i + 1 < calls_.size() && calls_[i + 1].kind == Kind::Draw) {
          const Call& next = calls_[i + 1];
          if (target.Hides(call.rect, next.texture, next.rect, next.color, next.degrees, next.flipX,
                           next.flipY)) {
            break;
          }
        }
        target.Fill(call.rect, call.color);
        break;
      case Kind::Draw:
        target.Draw(call.texture, call.rect, call.color, call.degrees, call.flipX, call.flipY);
        break;
      case Kind::Triangles:
        // The span is made at replay from stored indexes, since corners_ may move its memory while
        // it grows during recording.
        target.FillTriangles(
            std::span<const Vec2>(corners_).subspan(call.firstCorner, call.cornerCount),
            call.color);
        break;
    }
  }
}

}  // namespace platform
