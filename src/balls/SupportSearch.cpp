/*
 * Finds the balls touching a point and supplies the steps by which CheckNearestBall tells a
 * held-up ball from a hanging one. Neighbour lists are filled by the same rule whether one centre
 * is asked or many, so both ways agree. The search walks these lists until it meets an anchor or a
 * ball in the session's control list, which therefore needs a current level session.
 */
#include "balls/SupportSearch.h"

#include <algorithm>
#include <vector>

#include "platform/Collider2D.h"
#include "platform/Physics2D.h"
#include "session/LevelSession.h"
#include "session/LevelValues.h"
#include "vocabulary/ObjectNames.h"

namespace SupportSearch {

namespace {

// The neighbour list of a centre: its first hits, at most eight.
void FillList(ObjectList& near, const std::vector<platform::Collider2D*>& hits) {
  near.clear();
  for (platform::Collider2D* hit : hits) {
    if (near.size() >= kMaxNeighbours) break;
    near.emplace_back(&hit->gameObject());
  }
}

// `near` is already the list FillList makes of these hits.
bool IsListOf(const ObjectList& near, const std::vector<platform::Collider2D*>& hits) {
  // Ten hits make a list of eight, so the size is compared with the capped count.
  if (near.size() != std::min(hits.size(), kMaxNeighbours)) return false;
  for (std::size_t i = 0; i < near.size(); ++i) {
    // Order counts too, and an entry whose object is gone reads as null and forces a refill.
    if (near[i].get() != &hits[i]->gameObject()) return false;
  }
  return true;
}

}  // namespace

ObjectList NearBalls(platform::Vec2 centre) {
  ObjectList near;
  FillList(near,
           platform::Physics2D::OverlapCircleAll(centre, kNeighbourRadius, 1 << kGridBallLayer));
  return near;
}

void NearBallsAt(const std::vector<platform::Vec2>& centres,
                 const std::vector<ObjectList*>& lists) {
  const std::vector<std::vector<platform::Collider2D*>> all =
      platform::Physics2D::OverlapCircleAllAt(centres, kNeighbourRadius, 1 << kGridBallLayer);
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (!IsListOf(*lists[i], all[i])) FillList(*lists[i], all[i]);
  }
}

bool IsAnchor(const platform::GameObject& gridBall) {
  if (LevelValues::mode == ModeGame::Rounded) return gridBall.CompareTag(tags::kChicken);
  const platform::GameObject& top = *LevelSession::Current()->TopBorder;
  // With the border at 5, a ball at 4.6 is an anchor and one at 4.4 is not; one above the border
  // gives a negative difference and counts as well.
  return top.transform().position().y - gridBall.transform().position().y <= kAnchorDistance;
}

bool Contains(const ObjectList& list, const platform::GameObject* object) {
  if (!object) return false;
  return std::any_of(list.begin(), list.end(),
                     [object](const ObjectRef& entry) { return entry == object; });
}

ObjectList& AddMissing(const ObjectList& from, ObjectList& to) {
  for (const ObjectRef& entry : from) {
    // `to` is checked as it grows, so a live ball standing twice in `from` is added once.
    if (!Contains(to, entry.get())) to.push_back(entry);
  }
  return to;
}

ObjectList& ControlArray() { return LevelSession::Current()->controlArray; }

void CountStep() { ++LevelSession::Current()->arraycounter; }

}  // namespace SupportSearch
