// The shop operations of the menu controller: opening the gems, lives and
// boost panels, buying lives and a boost for use at once, and the rewarded
// gem packs.
#include <charconv>
#include <optional>
#include <string>

#include "ads/AdsManager.h"
#include "ads/RewardReceiver.h"
#include "menus/AnimationManager.h"
#include "menus/BoostShop.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/Texts.h"
#include "play/GamePlay.h"
#include "progress/InitScript.h"
#include "sound/SoundBase.h"
#include "vocabulary/PanelNames.h"

using InitScriptName::InitScript;
using platform::GameObject;

namespace {

constexpr std::string_view kPackNames[] = {"Pack1", "Pack2", "Pack3", "Pack4"};
constexpr std::string_view kPackCount = "Count";
constexpr std::string_view kOfferPrice = "Price";
// The gem shop's line that says why it opened, under its title.
constexpr std::string_view kShortOfGemsLine = "Image/ShortOfGems";

GameObject* ShopPanel(std::string_view name) {
  GameObject* canvas = platform::Engine::Get().Find(panel_names::kCanvas);
  platform::Transform* found = canvas ? canvas->transform().Find(name) : nullptr;
  if (!found) platform::Log("AnimationManager: no Canvas/" + std::string(name));
  return found ? &found->gameObject() : nullptr;
}

platform::Text* Label(GameObject* owner, std::string_view child) {
  platform::Transform* found = owner ? owner->transform().Find(child) : nullptr;
  // The label may sit on the child itself or just under it; the shop may be closed.
  return found ? found->gameObject().GetComponentInChildren<platform::Text>(true) : nullptr;
}

// The number on a shop label; none, with one log line, when it holds no plain
// decimal number of 0 or more (a fault of the scene data: "x -5" must not take gems).
std::optional<int> NumberOn(GameObject* owner, std::string_view child, std::string_view strip) {
  platform::Text* label = Label(owner, child);
  std::string text = label ? label->text() : "";
  if (!strip.empty()) {
    for (size_t at = text.find(strip); at != std::string::npos; at = text.find(strip)) {
      text.erase(at, strip.size());
    }
  }
  int value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (label && !text.empty() && error == std::errc{} && stop == end && value >= 0) return value;
  platform::Log("AnimationManager: no number on " + std::string(child) + " of " +
                (owner ? owner->name() : std::string("nothing")));
  return std::nullopt;
}

// "x 25" -> 25: the pack's "Count" label with every "x " taken out.
std::optional<int> PackGems(GameObject* pack) { return NumberOn(pack, kPackCount, "x "); }

bool IsGemPack(const GameObject& pack) {
  for (std::string_view name : kPackNames) {
    if (pack.name() == name) return true;
  }
  return false;
}

// Credits gems through the scene's store: written and saved before this returns.
void CreditGems(int gems) {
  InitScript::waitedPurchaseGems = gems;
  platform::LogDebug("show rewared add");
  if (InitScript* store = InitScript::Instance.get()) {
    store->PurchaseSucceded();
  } else {
    platform::Log("AnimationManager: no store to credit " + std::to_string(gems) + " gems");
  }
}

bool Online() {
  return platform::Application::internetReachability() !=
         platform::NetworkReachability::NotReachable;
}

bool LevelIsPlaying() {
  GamePlay* play = GamePlay::Instance.get();
  return play && play->GameStatus() == GameState::Playing;
}

}  // namespace

void AnimationManager::BuyGems() {
  SoundBase::Play(&SoundBase::click);
  GameObject* shop = ShopPanel(panel_names::kGemsShop);
  if (!shop) return;
  if (platform::Transform* line = shop->transform().Find(kShortOfGemsLine)) {
    line->gameObject().SetActive(false);
  }
  ShowOnTop(shop);
}

void AnimationManager::ShortOfGems(int price) {
  BuyGems();
  GameObject* shop = ShopPanel(panel_names::kGemsShop);
  platform::Transform* line = shop ? shop->transform().Find(kShortOfGemsLine) : nullptr;
  if (!line) return;
  line->gameObject().SetActive(true);
  if (auto* text = line->gameObject().GetComponent<platform::Text>()) {
    text->SetText(platform::Texts::Format(
        "gems.short", {platform::Texts::Number(price), platform::Texts::Number(InitScript::Gems)}));
  }
}

void AnimationManager::BuyLifeShop() {
  SoundBase::Play(&SoundBase::click);
  if (InitScript::Lifes >= InitScript::CapOfLife) return;
  ShowOnTop(ShopPanel(panel_names::kLiveShop));
}

void AnimationManager::OpenBoostShop(BoostType boosType) {
  SoundBase::Play(&SoundBase::click);
  GameObject* panel = ShopPanel(panel_names::kBoostShop);
  BoostShop* shop = panel ? panel->GetComponent<BoostShop>() : nullptr;
  if (shop) shop->SetBoost(boosType);
}

void AnimationManager::BuyBoost(BoostType boostType, int price) {
  SoundBase::Play(&SoundBase::click);
  if (InitScript::Gems < price) {
    ShortOfGems(price);
    return;
  }
  InitScript::Instance->BuyBoost(boostType, 1, price);
  InitScript::Instance->SpendBoost(boostType);
  CloseMenu();
}

void AnimationManager::FiveBallsBoost() { UseOrOfferBoost(BoostType::FiveBallsBoost); }
void AnimationManager::ColorBallBoost() { UseOrOfferBoost(BoostType::ColorBallBoost); }
void AnimationManager::FireBallBoost() { UseOrOfferBoost(BoostType::FireBallBoost); }

void AnimationManager::UseOrOfferBoost(BoostType type) {
  if (!LevelIsPlaying()) return;
  SoundBase::Play(&SoundBase::click);
  InitScript& store = *InitScript::Instance;
  if (store.BoostCount(type) >= 1 && LevelIsPlaying()) {
    store.SpendBoost(type);
  } else {
    OpenBoostShop(type);
  }
}

// ===========================================================================
// [SECTION] Lives and gem packs
// ===========================================================================

void AnimationManager::BuyLife(GameObject* button) {
  SoundBase::Play(&SoundBase::click);
  std::optional<int> price = NumberOn(button, kOfferPrice, "");
  if (!price) return;
  if (InitScript::Gems < *price) {
    ShortOfGems(*price);
    return;
  }
  InitScript::Instance->SpendGems(*price);
  InitScript::Instance->RestoreLifes();
  CloseMenu();
}

void AnimationManager::Buy(GameObject* chosen) {
  // The pack asked for first is the one its video pays; a second press waits for nothing.
  if (AdsManager::RewardedVideoLoading()) return;
  pack = chosen;
  SetInstance(this);
  SoundBase::Play(&SoundBase::click);
  if (Online()) {
    // The gems are known now, so a video that ends after this scene is gone still pays.
    std::optional<int> gems = chosen && IsGemPack(*chosen) ? PackGems(chosen) : std::nullopt;
    RewardReceiver::Record(
        *this,
        [] {
          if (AnimationManager* receiver = instance()) receiver->RevardedAdsComplete();
        },
        [] {
          if (AnimationManager* receiver = instance()) receiver->ReverdedAdFailed();
        },
        [gems] {
          if (gems) CreditGems(*gems);
        });
    if (AdsManager* ads = AdsManager::Instance()) {
      ads->ShowEngineRewardedOrAdmobRewardedOrStartAppRewarded();
    } else {
      ReverdedAdFailed();
    }
  } else {
    platform::LogDebug("Ad Failed");
    InitScript::Instance->InternetProblem();
  }
  CloseMenu();
}

void AnimationManager::RevardedAdsComplete() {
  GameObject* chosen = pack.get();
  if (!chosen || !IsGemPack(*chosen)) return;
  std::optional<int> gems = PackGems(chosen);
  if (!gems) return;
  CreditGems(*gems);
  CloseMenu();
}

void AnimationManager::ReverdedAdFailed() {
  platform::LogDebug("Ad Failed");
  InitScript::Instance->InternetProblem();
}
