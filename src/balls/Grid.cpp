/*
 * Keeps track of which ball sits in a cell or box, and moves balls through the catapult queue.
 * Each frame a box first tries to take a ball and then to release one, so a box freed in this
 * frame refills in the next at the earliest. The second box makes a ball, the catapult takes it
 * over, and the second box lets go once the ball has moved away. While the session's waitForAnim
 * is set, the queue stands still.
 */
#include "balls/Grid.h"

#include <cassert>
#include <string>

#include "balls/BallMover.h"
#include "balls/BallState.h"
#include "platform/Collision2D.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"
#include "session/LevelSession.h"
#include "session/LevelValues.h"
#include "vocabulary/ObjectNames.h"

using platform::GameObject;
using platform::Vec3;

namespace {

bool NameContains(const GameObject& object, std::string_view part) {
  return object.name().find(part) != std::string::npos;
}

bool QueueRunsIn(GameState state) {
  return state == GameState::Playing || state == GameState::Win ||
         state == GameState::WaitForChicken;
}

}  // namespace

void Grid::SetBusy(GameObject* value) {
  if (value) {
    BallState* held = value->GetComponent<BallState>();
    // A ball marked NotSorting is stored below like the others, but neither learns its cell nor
    // gets the chicken's sorting order.
    if (held && !held->NotSorting) {
      held->mesh = &gameObject();
      if (value->CompareTag(tags::kChicken)) {
        if (auto* renderer = value->GetComponent<platform::SpriteRenderer>()) {
          renderer->sortingOrder = kChickenSortingOrder;
        }
      }
    }
  }
  busy = value;
}

void Grid::Start() {
  if (name() == object_names::kCatapultBox) {
    role_ = Role::Catapult;
    // TakeFromSecondBox relies on this reference for every ball it takes.
    assert(boxSecond && "the scene wires the catapult's box to \"boxSecond\"");
  } else if (name() == object_names::kSecondBox) {
    role_ = Role::Second;
  } else if (name() == object_names::kFirstBox) {
    role_ = Role::First;
  }
}

void Grid::Update() {
  if (role_ == Role::Cell) return;
  TakeWhenFree();
  ReleaseWhenDone();
}

// A free box takes its next ball: the catapult from "boxSecond", "boxSecond"
// a new one while moves are left.
void Grid::TakeWhenFree() {
  if (busy || LevelSession::Current()->waitForAnim) return;
  if (role_ == Role::Catapult) {
    TakeFromSecondBox();
  } else if (role_ == Role::Second) {
    MakeNextBall();
  }
}

void Grid::TakeFromSecondBox() {
  GameObject* next = boxSecond->GetComponent<Grid>()->busy.get();
  // An empty second box: the next ball is still being made.
  if (!next) return;
  if (auto* mover = next->GetComponent<BallMover>())
    mover->bounceToCatapult(transform().position());
  // The second box still holds the ball too, until it is more than 0.9 away; only then can a new
  // one be made there.
  busy = next;
}

void Grid::MakeNextBall() {
  LevelSession& session = *LevelSession::Current();
  // With one move left a ball is still made; at zero the box stays empty and the catapult finds
  // nothing to take.
  if (!QueueRunsIn(session.GameStatus()) || LevelValues::LimitAmount() <= 0) return;
  busy = session.MakeCatapultBall(transform().position());
}

void Grid::ReleaseWhenDone() {
  if (!busy || LevelSession::Current()->waitForAnim) return;
  if (role_ == Role::Catapult) {
    const BallState* held = busy->GetComponent<BallState>();
    // The launch sets setTarget, so the catapult is free as soon as its ball flies, whatever the
    // distance.
    if (held && held->setTarget) busy = nullptr;
  } else if (role_ == Role::First) {
    ReleaseWhenFartherThan(kFirstReleaseDistance);
  } else if (role_ == Role::Second) {
    ReleaseWhenFartherThan(kSecondReleaseDistance);
  }
}

void Grid::ReleaseWhenFartherThan(float distance) {
  if (Vec3::Distance(transform().position(), busy->transform().position()) > distance) {
    busy = nullptr;
  }
}

void Grid::OnCollisionStay(const platform::Collision2D& collision) {
  if (busy || !collision.gameObject) return;
  // Stored directly, not through SetBusy, so the ball is not told its cell.
  if (NameContains(*collision.gameObject, object_names::kBallNamePrefix))
    busy = collision.gameObject;
}

void Grid::BounceFrom(GameObject* box) {
  Grid* other = box ? box->GetComponent<Grid>() : nullptr;
  // A swap needs a ball in both boxes; with either one empty nothing changes.
  if (!other || !other->busy || !busy) return;
  // Both balls are read before either box is overwritten, or one of them would be lost.
  GameObject* mine = busy.get();
  GameObject* theirs = other->busy.get();
  if (auto* mover = mine->GetComponent<BallMover>()) mover->bounceTo(box->transform().position());
  other->SetBusy(mine);
  busy = theirs;
}

void Grid::setColorTag(GameObject* ballObject) {
  if (!ballObject) return;
  // The object's name decides, with case respected; other balls keep their tag.
  if (NameContains(*ballObject, "Orange") || NameContains(*ballObject, "Red") ||
      NameContains(*ballObject, "Yellow")) {
    ballObject->SetTag(std::string(tags::kFixed));
  }
}

void Grid::destroy() {
  gameObject().SetTag(std::string(tags::kMesh));
  platform::Destroy(busy.get());
  // Destruction waits for the end of the frame, so clearing the handle frees the cell at once.
  busy = nullptr;
}
