#include "balls/SupportSearch.h"

#include <algorithm>
#include <vector>

#include "levels/LevelData.h"
#include "platform/Collider2D.h"
#include "platform/Physics2D.h"
#include "play/mainscript.h"
#include "vocabulary/ObjectNames.h"

namespace SupportSearch {

ObjectList NearBalls(platform::Vec2 centre) {
  ObjectList near;
  for (platform::Collider2D* hit :
       platform::Physics2D::OverlapCircleAll(centre, kNeighbourRadius, 1 << kGridBallLayer)) {
    if (near.size() >= kMaxNeighbours) break;
    near.emplace_back(&hit->gameObject());
  }
  return near;
}

std::vector<ObjectList> NearBallsAt(const std::vector<platform::Vec2>& centres) {
  std::vector<ObjectList> all;
  all.reserve(centres.size());
  for (const std::vector<platform::Collider2D*>& hits :
       platform::Physics2D::OverlapCircleAllAt(centres, kNeighbourRadius, 1 << kGridBallLayer)) {
    ObjectList& near = all.emplace_back();
    for (platform::Collider2D* hit : hits) {
      if (near.size() >= kMaxNeighbours) break;
      near.emplace_back(&hit->gameObject());
    }
  }
  return all;
}

bool IsAnchor(const platform::GameObject& gridBall) {
  if (LevelData::mode == ModeGame::Rounded) return gridBall.CompareTag(tags::kChicken);
  const platform::GameObject& top = *mainscript::Instance->TopBorder;
  return top.transform().position().y - gridBall.transform().position().y <= kAnchorDistance;
}

bool Contains(const ObjectList& list, const platform::GameObject* object) {
  if (!object) return false;
  return std::any_of(list.begin(), list.end(),
                     [object](const ObjectRef& entry) { return entry == object; });
}

ObjectList& AddMissing(const ObjectList& from, ObjectList& to) {
  for (const ObjectRef& entry : from) {
    if (!Contains(to, entry.get())) to.push_back(entry);
  }
  return to;
}

ObjectList& ControlArray() { return mainscript::Instance->controlArray; }

void CountStep() { ++mainscript::Instance->arraycounter; }

}  // namespace SupportSearch
