/*
 * Collects the same-coloured balls connected to a start ball. GroupOf builds a flood for one
 * search, FirstRing takes the balls close to the start, and Visit recurses from there, swapping
 * the turn at each step. Add records finds in a list and a set, and the set keeps the recursion
 * from running in circles.
 */
#include "balls/ColourFlood.h"

#include "balls/BallState.h"
#include "balls/bouncer.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/Physics2D.h"

using platform::GameObject;
using platform::Vec3;

ColourFlood::ObjectList ColourFlood::GroupOf(GameObject& start, size_t asksBeforeBatch) {
  ColourFlood flood(start, asksBeforeBatch);
  flood.FirstRing(start);
  return std::move(flood.group_);
}

ColourFlood::ColourFlood(GameObject& start, size_t asksBeforeBatch)
    : colour_(platform::Engine::Get().FindGameObjectsWithTag(start.tag())),
      asksLeft_(asksBeforeBatch) {
  Add(start);
}

void ColourFlood::FirstRing(GameObject& start) {
  const Vec3 own = start.transform().position();
  for (GameObject* object : colour_) {
    // A ball still swelling from an earlier pop is no longer part of the field.
    const BallState* other = object->GetComponent<BallState>();
    if (other && other->Destroyed()) continue;
    const float d = Vec3::Distance(own, object->transform().position());
    if (d <= 0 || d > kFirstRingDistance) continue;
    // Holds is not asked here, so a ball that an earlier Visit of this loop already reached enters
    // the list a second time.
    Add(*object);
    if (object->GetComponent<bouncer>()) Visit(*object, Turn::bouncer);
  }
}

void ColourFlood::Visit(GameObject& from, Turn turn) {
  const Vec3 own = from.transform().position();
  for (platform::Collider2D* hit : Around(from)) {
    GameObject& other = hit->gameObject();
    if (other.tag() != from.tag()) continue;
    // The circle also meets shapes that only reach into it with their edge, so the centres are
    // measured as well.
    if (Vec3::Distance(own, other.transform().position()) > kSearchRadius) continue;
    if (Holds(other)) continue;
    Add(other);
    // A ball without the component its turn asks for stays in the group, but the search does not
    // go on from it.
    const bool goesOn = turn == Turn::bouncer ? other.GetComponent<BallState>() != nullptr
                                              : other.GetComponent<bouncer>() != nullptr;
    if (goesOn) Visit(other, turn == Turn::bouncer ? Turn::ball : Turn::bouncer);
  }
}

void ColourFlood::Add(GameObject& object) {
  group_.emplace_back(&object);
  // A handle to a gone object matches nothing, so only live ones count as found.
  if (object.IsAlive()) members_.insert(&object);
}

std::vector<platform::Collider2D*> ColourFlood::Around(const GameObject& at) {
  const platform::Vec2 centre = at.transform().position().xy();
  if (asksLeft_ > 0) {
    --asksLeft_;
    return platform::Physics2D::OverlapCircleAll(centre, kSearchRadius, 1 << kBallLayer);
  }
  if (!batch_) {
    std::vector<platform::Vec2> centres;
    centres.reserve(colour_.size());
    // Visited balls carry the start's tag, so the colour's positions serve as the batch's centres.
    // By default the ninth ask builds it.
    for (const GameObject* object : colour_) centres.push_back(object->transform().position().xy());
    batch_ =
        std::make_unique<platform::Physics2D::CircleBatch>(centres, kSearchRadius, 1 << kBallLayer);
  }
  return batch_->At(centre);
}
