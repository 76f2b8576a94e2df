#include "scenes/ShopScenery.h"

#include <array>
#include <string>
#include <string_view>

#include "menus/AnimationManager.h"
#include "menus/BoostShop.h"
#include "menus/NoShowLink.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "scenes/PanelKit.h"
#include "vocabulary/ObjectNames.h"
#include "vocabulary/PanelNames.h"

using platform::GameObject;
using platform::Ref;

namespace {

// Gems for a boost, by BoostType: five moves, colour ball, fire ball.
const std::array<int, 3> kBoostPrices{6, 8, 8};

constexpr std::array<std::string_view, 4> kPacks{"Pack1", "Pack2", "Pack3", "Pack4"};
constexpr std::string_view kLifeOffer = "Refill";

constexpr platform::Vec2 kNoticeCard{540, 480};
constexpr UiPlace kNoticeText{{0.5f, 0.5f}, {0, 20}, {460, 160}};
constexpr UiPlace kNoticeButton{{0.5f, 0}, {0, 100}, {240, 104}};
constexpr platform::Color kDimmer{0, 0, 0, 0.55f};

GameObject* CanvasChild(std::string_view path) {
  GameObject* canvas = platform::Engine::Get().Find(panel_names::kCanvas);
  platform::Transform* found = canvas ? canvas->transform().Find(path) : nullptr;
  return found ? &found->gameObject() : nullptr;
}

// The button at `path` inside `panel` calls `buy` with itself on the panel's controller.
void WireBuy(GameObject& panel, std::string_view path, void (AnimationManager::*buy)(GameObject*)) {
  platform::Transform* found = panel.transform().Find(path);
  auto* button = found ? found->gameObject().GetComponent<platform::Button>() : nullptr;
  if (!button) return;
  Ref<AnimationManager> owner = panel.GetComponent<AnimationManager>();
  Ref<GameObject> self = &found->gameObject();
  button->onClick = [owner, self, buy] {
    if (owner && self) (owner.get()->*buy)(self.get());
  };
}

std::string InCard(std::string_view name) {
  return std::string(panel_names::kImage) + "/" + std::string(name);
}

}  // namespace

void WireShops() {
  if (GameObject* gems = CanvasChild(panel_names::kGemsShop)) {
    for (std::string_view pack : kPacks) WireBuy(*gems, InCard(pack), &AnimationManager::Buy);
  }
  if (GameObject* lives = CanvasChild(panel_names::kLiveShop)) {
    WireBuy(*lives, InCard(kLifeOffer), &AnimationManager::BuyLife);
  }
  if (GameObject* boosts = CanvasChild(panel_names::kBoostShop)) {
    auto* shop = boosts->GetComponent<BoostShop>();
    if (shop && shop->prices.empty()) shop->prices.assign(kBoostPrices.begin(), kBoostPrices.end());
  }
}

void BuildInternetNotice() {
  GameObject* canvas = platform::Engine::Get().Find(panel_names::kCanvas);
  if (!canvas) return;
  GameObject* notice =
      GameObject::Create(std::string(object_names::kInternetProblem), &canvas->transform());
  notice->AddComponent<platform::RectTransform>()->Stretch();
  notice->AddComponent<platform::Image>()->color = kDimmer;
  GameObject* card = panel_kit::CreateCard(*notice, "No video", kNoticeCard);
  panel_kit::CreateText("Message", *card, kNoticeText,
                        "No video can be shown right now. Check the connection and try again.", 32,
                        panel_kit::kBodyColor);
  Ref<GameObject> hides = notice;
  panel_kit::CreateTextButton("Ok", *card, "button_play", kNoticeButton, "OK", [hides] {
    if (hides) hides->SetActive(false);
  });
  notice->SetActive(false);
  canvas->AddComponent<NoShowLink>()->notice = notice;
}
