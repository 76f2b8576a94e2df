// The shop operations of the menu controller: opening the gems, lives and
// boost panels, and buying a boost for use at once.
#include "menus/AnimationManager.h"
#include "menus/BoostShop.h"
#include "menus/SoundBase.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "play/GamePlay.h"
#include "progress/InitScript.h"
#include "vocabulary/PanelNames.h"

using InitScriptName::InitScript;
using platform::GameObject;

namespace {

GameObject* ShopPanel(std::string_view name) {
  GameObject* canvas = platform::Engine::Get().Find(panel_names::kCanvas);
  platform::Transform* found = canvas ? canvas->transform().Find(name) : nullptr;
  if (!found) platform::Log("AnimationManager: no Canvas/" + std::string(name));
  return found ? &found->gameObject() : nullptr;
}

bool LevelIsPlaying() {
  GamePlay* play = GamePlay::Instance.get();
  return play && play->GameStatus() == GameState::Playing;
}

}  // namespace

void AnimationManager::BuyGems() {
  SoundBase::Play(&SoundBase::click);
  if (GameObject* shop = ShopPanel(panel_names::kGemsShop)) shop->SetActive(true);
}

void AnimationManager::BuyLifeShop() {
  SoundBase::Play(&SoundBase::click);
  if (InitScript::Lifes >= InitScript::CapOfLife) return;
  if (GameObject* shop = ShopPanel(panel_names::kLiveShop)) shop->SetActive(true);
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
    BuyGems();
    return;
  }
  if (InitScript* store = InitScript::Instance) {
    store->BuyBoost(boostType, 1, price);
    store->SpendBoost(boostType);
  }
  CloseMenu();
}

void AnimationManager::FiveBallsBoost() { UseOrOfferBoost(BoostType::FiveBallsBoost); }
void AnimationManager::ColorBallBoost() { UseOrOfferBoost(BoostType::ColorBallBoost); }
void AnimationManager::FireBallBoost() { UseOrOfferBoost(BoostType::FireBallBoost); }

void AnimationManager::UseOrOfferBoost(BoostType type) {
  if (!LevelIsPlaying()) return;
  SoundBase::Play(&SoundBase::click);
  InitScript* store = InitScript::Instance;
  if (store && store->BoostCount(type) >= 1 && LevelIsPlaying()) {
    store->SpendBoost(type);
  } else {
    OpenBoostShop(type);
  }
}
