/*
 * Puts a single waiting card over the game and reports when the player gives up. Show creates the
 * overlay, stores the callback and then builds the contents, while a file-wide reference remembers
 * which card is up. The Cancel button and the back key, polled in Update, both lead to Cancel,
 * which takes the card down and runs the callback. Hide takes it down without running it.
 */
#include "ads/AdLoadingCard.h"

#include <string>
#include <utility>

#include "ads/AdUi.h"
#include "ads/TestAdPanel.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Ref.h"
#include "platform/Text.h"
#include "platform/Texts.h"
#include "vocabulary/ObjectNames.h"

using platform::Color;
using platform::GameObject;
using platform::Vec2;

namespace {

// Under the ads' own cards, over every panel of the game.
constexpr int kOverlayOrder = 990;
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kCardSize{560, 380};
constexpr Vec2 kLabelPosition{0, 55};
constexpr Vec2 kLabelSize{480, 130};
constexpr Vec2 kCancelPosition{0, -90};
constexpr Vec2 kCancelSize{320, 96};
constexpr Color kDimmer{0, 0, 0, 0.55f};
constexpr Color kInk{0.35f, 0.2f, 0.1f, 1};
constexpr Color kWhite = Color::White();

platform::Ref<AdLoadingCard> card;

}  // namespace

void AdLoadingCard::Show(std::function<void()> cancelled) {
  // While a card is up, a second Show is dropped together with its callback, so the first callback
  // stays in force.
  if (card || !platform::Engine::Exists()) return;
  GameObject* overlay = AdUi::CreateOverlay(std::string(object_names::kAdLoading), kOverlayOrder);
  card = overlay->AddComponent<AdLoadingCard>();
  card->cancelled_ = std::move(cancelled);
  card->Build();
}

void AdLoadingCard::Hide() {
  if (card) platform::Destroy(&card->gameObject());
  card = nullptr;
}

bool AdLoadingCard::showing() { return static_cast<bool>(card); }

void AdLoadingCard::Build() {
  GameObject& root = gameObject();
  // The dimmer takes every press, so no shop button is pressed again under the card.
  AdUi::CreateImage("Dimmer", root, "", kCentre, {}, {720, 1600})->color = kDimmer;
  GameObject& plate =
      AdUi::CreateImage("Card", root, "panel", kCentre, {}, kCardSize)->gameObject();
  platform::Text* loading =
      AdUi::CreateLabel(*AdUi::CreateRect("Loading", plate, kCentre, kLabelPosition, kLabelSize),
                        platform::Texts::Get("video.loading"), 40, kInk);
  // Some languages need two lines.
  loading->wrap = true;
  GameObject& cancel = AdUi::CreateButton("Cancel", plate, "button_plain", kCentre, kCancelPosition,
                                          kCancelSize, [this] { Cancel(); })
                           ->gameObject();
  AdUi::CreateLabel(cancel, platform::Texts::Get("video.cancel"), 36, kWhite);
}

void AdLoadingCard::Update() {
  // An ad over the card has the back key first.
  if (platform::Input::BackPressed() && TestAdPanel::showing() == 0 &&
      TestAdPanel::onScreen() == 0) {
    Cancel();
  }
}

void AdLoadingCard::Cancel() {
  // Taken out of the field first, because Hide asks for the destruction of the object that holds
  // it. The callback runs last, when the reference is already null, so it can call Show again.
  std::function<void()> cancelled = std::move(cancelled_);
  Hide();
  if (cancelled) cancelled();
}

void AdLoadingCard::OnDestroy() {
  // After a Hide followed by a Show the reference may already name a newer card, which must stay
  // known.
  if (card.get() == this) card = nullptr;
}
