/*
 * Builds a dimmed notice over the whole canvas, with a card that holds a title, a message and an
 * OK button. It is built once and left inactive, and the link on the canvas keeps hold of it for
 * whoever shows it later. OK only deactivates the notice, so the same object can be shown again.
 */
#include "scenes/ShopScenery.h"

#include <cassert>
#include <string>

#include "menus/AnimationManager.h"
#include "menus/NoShowLink.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Texts.h"
#include "scenes/PanelKit.h"
#include "vocabulary/ObjectNames.h"
#include "vocabulary/PanelNames.h"

using platform::GameObject;
using platform::Ref;

namespace {

constexpr platform::Vec2 kNoticeCard{540, 480};
constexpr UiPlace kNoticeText{{0.5f, 0.5f}, {0, 20}, {460, 160}};
// Hangs from the card's bottom edge and spans 48 to 152 above it. The message, centred 20 above
// the middle of the 480 high card, spans 180 to 340, which leaves a gap of 28 between them.
constexpr UiPlace kNoticeButton{{0.5f, 0}, {0, 100}, {240, 104}};
constexpr platform::Color kDimmer{0, 0, 0, 0.55f};

}  // namespace

void BuildInternetNotice() {
  GameObject* canvas = platform::Engine::Get().Find(panel_names::kCanvas);
  assert(canvas && "every scene builds its panels' \"Canvas\" first");
  GameObject* notice =
      GameObject::Create(std::string(object_names::kInternetProblem), &canvas->transform());
  notice->AddComponent<platform::RectTransform>()->Stretch();
  notice->AddComponent<platform::Image>()->color = kDimmer;
  GameObject* card =
      panel_kit::CreateCard(*notice, platform::Texts::Get("novideo.title"), kNoticeCard);
  panel_kit::CreateText("Message", *card, kNoticeText, platform::Texts::Get("novideo.message"), 32,
                        panel_kit::kBodyColor);
  // The click handler outlives this function, so it holds a Ref and tests it before each use.
  Ref<GameObject> hides = notice;
  platform::Button* ok = panel_kit::CreateTextButton("Ok", *card, "button_play", kNoticeButton,
                                                     platform::Texts::Get("common.ok"), [hides] {
                                                       if (hides) hides->SetActive(false);
                                                     });
  // Built after every panel, so it is the one on top that the back key closes first.
  auto* closer = notice->AddComponent<AnimationManager>();
  closer->PlayOnShow = false;
  closer->backButton = ok;
  notice->SetActive(false);
  // The link sits on the canvas, which stays as it was, and not on the notice that has just been
  // made inactive.
  canvas->AddComponent<NoShowLink>()->notice = notice;
}
