#pragma once

#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/RaycastHit2D.h"

namespace platform {

class Collider2D;

// Queries and settings of the running scene's 2D physics. A layer mask has bit
// (1 << layer) set for each layer to include. Queries find triggers too, skip
// disabled colliders and inactive objects, and see transforms moved since the
// last step (they sync first; that is cheap when nothing moved).
class Physics2D {
 public:
  static constexpr int kAllLayers = ~0;

  Physics2D() = delete;

  // Every collider whose shape overlaps the circle, ordered by the creation of
  // their objects and then by attachment, so the order is the same on every run.
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 centre, float radius,
                                                   int layerMask = kAllLayers);
  // OverlapCircleAll at each centre, the same lists in one walk over the
  // shapes: for a whole field asking for its neighbours at once.
  static std::vector<std::vector<Collider2D*>> OverlapCircleAllAt(const std::vector<Vec2>& centres,
                                                                  float radius, int layerMask);
  // OverlapCircleAll for centres asked one after another while nothing moves:
  // the shapes over the area the given centres cover are gathered once, so an
  // answer costs only its neighbourhood. A circle leaving that area is asked
  // on its own, and so is every one when the centres lie too far apart.
  class CircleBatch {
   public:
    CircleBatch(const std::vector<Vec2>& centres, float radius, int layerMask);
    ~CircleBatch();
    CircleBatch(const CircleBatch&) = delete;
    CircleBatch& operator=(const CircleBatch&) = delete;

    std::vector<Collider2D*> At(Vec2 centre);

   private:
    struct Shapes;
    std::unique_ptr<Shapes> shapes_;
    float radius_;
    int layerMask_;
  };
  // The first of OverlapCircleAll, or nullptr.
  static Collider2D* OverlapCircle(Vec2 centre, float radius, int layerMask = kAllLayers);

  // Every collider the segment enters, nearest first. A collider holding the
  // start is a hit at distance 0 with the normal against the cast. A cast of
  // zero length finds nothing.
  static std::vector<RaycastHit2D> LinecastAll(Vec2 from, Vec2 to, int layerMask = kAllLayers);
  // The nearest of LinecastAll, or an empty hit.
  static RaycastHit2D Linecast(Vec2 from, Vec2 to, int layerMask = kAllLayers);
  // The same along `direction` (any length) for `distance` world units.
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                              int layerMask = kAllLayers);
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance,
                              int layerMask = kAllLayers);

  // The layer collision matrix of the running engine: every pair of layers
  // meets until a scene builder says otherwise. It is not reset by a scene
  // load, so each builder that changes it starts with ResetCollisionMatrix.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  static void ResetCollisionMatrix();
};

}  // namespace platform
