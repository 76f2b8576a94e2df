#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/Backend.h"
#include "platform/Math.h"
#include "platform/Rect.h"

struct SDL_Texture;

namespace platform {

class RenderTarget;

// One frame's draw calls, kept so the still-screen check and the drawing
// share one walk over the scene. Its signature folds every call, so a frame
// like the one shown is told apart without drawing it. Cleared, it keeps its
// room: a steady scene records without allocating.
class DrawList {
 public:
  void Clear();
  uint64_t signature() const { return signature_; }
  size_t size() const { return calls_.size(); }

  void ClipTo(const Viewport& area);
  void Fill(Rect r, Color color);
  void Draw(SDL_Texture* texture, Rect r, Color tint, float degrees, bool flipX, bool flipY);
  void FillTriangles(std::span<const Vec2> corners, Color color);

  // Makes the recorded calls on `target`, in order.
  void PlayOnto(RenderTarget& target) const;

 private:
  enum class Kind : char { Clip = 'C', Fill = 'F', Draw = 'D', Triangles = 'T' };
  struct Call {
    Kind kind;
    Rect rect;
    Color color;
    SDL_Texture* texture;
    float degrees;
    bool flipX, flipY;
    // Triangles: their corners in corners_.
    size_t firstCorner, cornerCount;
  };

  template <class... Values>
  void Fold(const Values&... values);

  static constexpr uint64_t kEmptySignature = 14695981039346656037ull;
  std::vector<Call> calls_;
  std::vector<Vec2> corners_;
  uint64_t signature_ = kEmptySignature;
};

}  // namespace platform
