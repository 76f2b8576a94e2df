#include "menus/BoostShop.h"

#include <cstddef>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/NamedMethods.h"
#include "play/GamePlay.h"

namespace {

template <class T>
const T* Entry(const std::vector<T>& table, BoostType type) {
  // A negative value would turn into a huge index here, so the single size test in the next line
  // covers both ends.
  const auto index = static_cast<std::size_t>(type);
  return index < table.size() ? &table[index] : nullptr;
}

void PauseLevel() { GamePlay::Instance->SetGameStatus(GameState::Pause); }

}  // namespace

void BoostShop::SetBoost(BoostType type) {
  PauseLevel();
  boostType = type;
  gameObject().SetActive(true);
  // All four tables are checked before any widget is touched, so a short one leaves the previous
  // contents whole instead of mixing two boosts. By then the panel is active and the level paused.
  if (!Entry(titles, type) || !Entry(icons, type) || !Entry(descriptions, type) ||
      !Entry(prices, type)) {
    platform::Log("BoostShop: no table entry for boost " + std::to_string(static_cast<int>(type)));
    return;
  }
  // The scene wires all four. A hidden panel has not started yet: a missing one asserts here.
  icon->sprite = *Entry(icons, type);
  title->SetText(*Entry(titles, type));
  description->SetText(*Entry(descriptions, type));
  price->SetText(std::to_string(*Entry(prices, type)));
}

int BoostShop::PriceOf(BoostType type) const {
  const int* entry = Entry(prices, type);
  return entry ? *entry : 0;
}

void BoostShop::BuyBoost() {
  if (!buyAsked.Emit(boostType, PriceOf(boostType))) {
    platform::Log("BoostShop: nothing sells the boosts of \"" + name() + "\"");
  }
}

void BoostShop::Update() {
  // Anything that resumed the level meanwhile is overruled while the panel is open.
  PauseLevel();
}

bool BoostShop::CallMethod(std::string_view method) {
  static const platform::NamedMethods<BoostShop> methods{{"BuyBoost", &BoostShop::BuyBoost}};
  return methods.Call(*this, method);
}
