#pragma once

#include <cstddef>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "vocabulary/GameLayers.h"

// What holds a grid ball up. The ball and its bouncer each keep their own
// neighbour list and search through their own kind; the steps are these.
namespace SupportSearch {

using ObjectRef = platform::Ref<platform::GameObject>;
using ObjectList = std::vector<ObjectRef>;

inline constexpr int kGridBallLayer = GameLayers::kBall;
inline constexpr float kNeighbourRadius = 0.5f;
inline constexpr std::size_t kMaxNeighbours = 8;
// Two balls further apart than this do not hold each other up.
inline constexpr float kSupportStep = 0.9f;
// A ball this close under the top edge hangs from it.
inline constexpr float kAnchorDistance = 0.5f;

// The grid balls touching `centre`, at most eight.
ObjectList NearBalls(platform::Vec2 centre);
// NearBalls at each centre, asked of the physics world at once and written into
// `lists` (one per centre). A list that comes out the same is left as it is:
// after a shot, most of a field's lists do.
void NearBallsAt(const std::vector<platform::Vec2>& centres, const std::vector<ObjectList*>& lists);
// Hangs from the top edge, or on a turning field is the chicken itself.
bool IsAnchor(const platform::GameObject& gridBall);
bool Contains(const ObjectList& list, const platform::GameObject* object);
// Appends every entry of `from` that `to` does not hold yet.
ObjectList& AddMissing(const ObjectList& from, ObjectList& to);
// The level session's list of balls already found held up, and its step
// counter; both live as long as one clean-up.
ObjectList& ControlArray();
void CountStep();

// Depth first; `b` is shared by the whole search. An empty `b` afterwards
// means supported, otherwise it holds the group that hangs from nothing.
// `Node` is the behaviour the search goes on through (ball or bouncer).
template <class Node>
bool CheckNearestBall(Node& self, ObjectList& b) {
  ObjectList& held = ControlArray();
  platform::GameObject& own = self.gameObject();
  if (IsAnchor(own)) {
    AddMissing(b, held);
    b.clear();
    return true;
  }
  if (Contains(held, &own)) {
    b.clear();
    return true;
  }
  b.emplace_back(&own);
  const platform::Vec3 at = own.transform().position();
  // A copy: the search below may be re-entered through this very ball's neighbours.
  const ObjectList neighbours = self.nearBalls;
  for (const ObjectRef& entry : neighbours) {
    platform::GameObject* near = entry.get();
    if (!near || near == &own || near->layer() != kGridBallLayer) continue;
    const float d = platform::Vec3::Distance(at, near->transform().position());
    if (d > kSupportStep || d == 0 || Contains(b, near)) continue;
    CountStep();
    Node* next = near->GetComponent<Node>();
    if (next && CheckNearestBall(*next, b)) return true;
  }
  return false;
}

}  // namespace SupportSearch
