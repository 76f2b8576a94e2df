#include "scenes/ResultCard.h"

#include <string>

#include "field/Counter.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/Texts.h"
#include "platform/Transform.h"
#include "play/mainscript.h"

void ResultCard::OnEnable() {
  const mainscript* field = mainscript::Instance.get();
  ShowStars(field ? field->stars : 0);
  ShowScore(mainscript::Score());
  ShowCheer();
}

// "So close!" only where it was: at least half of the targets reached.
void ResultCard::ShowCheer() {
  platform::Transform* line = transform().Find("Image/Cheer");
  auto* text = line ? line->gameObject().GetComponent<platform::Text>() : nullptr;
  if (!text) return;
  const int reached = Counter::TargetsReached();
  const bool close = reached > 0 && 2 * reached >= Counter::TargetsNeeded();
  text->SetText(platform::Texts::Get(close ? "lost.cheer" : "lost.again"));
}

void ResultCard::ShowStars(int earned) {
  for (int i = 1; i <= kStarImages; ++i) {
    if (platform::Transform* star = transform().Find("Image/Star" + std::to_string(i))) {
      // Sets every star both ways, so none stays lit from an earlier showing: 2 earned lights
      // Star1 and Star2 and hides Star3.
      star->gameObject().SetActive(i <= earned);
    }
  }
}

void ResultCard::ShowScore(int score) {
  platform::Transform* label = transform().Find("Image/Scores");
  if (!label) return;
  // The scene may put the text on the object or on a child of it.
  if (auto* text = label->gameObject().GetComponentInChildren<platform::Text>(true)) {
    text->SetText(platform::Texts::Number(score));
  }
}
