#include "scenes/ResultCard.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/Texts.h"
#include "platform/Transform.h"
#include "play/mainscript.h"

void ResultCard::OnEnable() {
  const mainscript* field = mainscript::Instance.get();
  ShowStars(field ? field->stars : 0);
  ShowScore(mainscript::Score());
}

void ResultCard::ShowStars(int earned) {
  for (int i = 1; i <= kStarImages; ++i) {
    if (platform::Transform* star = transform().Find("Image/Star" + std::to_string(i))) {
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
