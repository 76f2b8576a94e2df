/*
 * Dresses one map button from the stored scores and stars when it starts, and hands its press on
 * to InitScript; `number` must be set before Start runs, since the open check, the text and the
 * stars all read it.
 */
#include "progress/Level.h"

#include <cassert>
#include <string>

#include "platform/Button.h"
#include "platform/Prefs.h"
#include "platform/Transform.h"
#include "progress/InitScript.h"

using InitScriptName::InitScript;

bool Level::IsOpen(int number) {
  // Level 1 is answered first, so no score is looked up for a level 0.
  return number == 1 || platform::Prefs::GetInt(InitScript::ScoreKey(number - 1)) > 0;
}

void Level::Start() {
  assert(lockimage && label && "the map's button template gives a level its lock and label");
  const bool open = IsOpen(number);
  // A closed level's button takes the press but does nothing with it.
  if (auto* button = GetComponent<platform::Button>()) button->interactable = open;
  if (open) {
    lockimage->SetActive(false);
    label->SetText(std::to_string(number));
  }
  ShowStars();
}

void Level::ShowStars() {
  const int stars = InitScript::StoredStars(number);
  // The second bound keeps a stored count above kStars from looking for children past "Star3".
  for (int i = 1; i <= stars && i <= kStars; ++i) {
    if (platform::Transform* star = transform().Find("Star" + std::to_string(i))) {
      star->gameObject().SetActive(true);
    }
  }
}

void Level::StartLevel() { InitScript::Instance->OnLevelClicked(number); }
