#include "field/Bug.h"

#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"

using platform::GameObject;

void Bug::Start() { TakeFreePlace(); }

// Until the spiders walk in, a new spider sits on a free place at once.
void Bug::TakeFreePlace() {
  GameObject* places = platform::Engine::Get().Find("Spiders");
  if (!places) return;
  std::vector<GameObject*> free;
  for (GameObject* place : places->transform().children()) {
    if (place->transform().childCount() == 0) free.push_back(place);
  }
  if (free.empty()) return;
  GameObject* place =
      free[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(free.size())))];
  transform().SetParent(&place->transform(), false);
  transform().SetLocalPosition({0, 0, 0});
}

void Bug::ChangeColor(int newColor) { color = newColor; }

void Bug::MoveOut() {
  // Leave the place at once so the next gathering no longer finds this spider.
  transform().SetParent(nullptr);
  platform::Destroy(&gameObject());
}
