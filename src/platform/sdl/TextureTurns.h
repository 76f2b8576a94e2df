#pragma once

#include <cstdint>
#include <map>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FRect;
struct SDL_Rect;

namespace platform {

// SDL's software renderer draws a turned texture by making a turned copy of
// it on every draw and blending that in. The copy depends only on whole
// numbers it works out from the angle (its sine and cosine in 1/65536 steps
// and the turned box), so draws whose angles differ by less than those steps
// (a hundred falling balls, each tilted by a few thousandths of a degree) get
// the same copy. It is made once here, by SDL itself, and blended in as SDL
// would blend its own: the same pixels for a fraction of the work.
//
// For SDL's software renderer only (TextureStretches owns one); a GPU turns
// for free.
class TextureTurns {
 public:
  explicit TextureTurns(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureTurns();
  TextureTurns(const TextureTurns&) = delete;
  TextureTurns& operator=(const TextureTurns&) = delete;

  // The copy SDL would make to draw `texture` over `dst` (window pixels,
  // top-left), turned `angle` degrees clockwise about the rect's centre and
  // mirrored as `flip` says (SDL_RendererFlip), and in `at` where it lands.
  // Made at the second draw that would make the same copy; nullptr while there
  // is none, or for quarter turns (SDL has a quick way of its own for those).
  SDL_Texture* Find(SDL_Texture* texture, const SDL_FRect& dst, double angle, int flip,
                    SDL_Rect& at);
  // Called before `texture` is destroyed: its copies go with it.
  void Forget(SDL_Texture* texture);
  void Clear();
  // Ends a drawn frame: copies not drawn for a while are freed.
  void EndFrame();
  int turnCount() const { return static_cast<int>(made_); }

 private:
  // The texture, the drawn size and centre, and SDL's whole numbers for the turn.
  using Key = std::tuple<SDL_Texture*, int, int, float, float, int, int, int, int, int, int, int>;
  struct Entry {
    SDL_Texture* turned = nullptr;
    int64_t lastFrame = 0;
  };

  SDL_Texture* Turn(SDL_Texture* texture, const SDL_FRect& dst, double angle, int flip,
                    const SDL_Rect& box);
  void Free(Entry& entry);

  SDL_Renderer* renderer_;
  std::map<Key, Entry> entries_;
  int64_t frame_ = 1;
  int64_t pixels_ = 0;
  int64_t made_ = 0;
};

}  // namespace platform
