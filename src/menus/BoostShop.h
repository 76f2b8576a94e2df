#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/Signal.h"
#include "platform/Text.h"
#include "vocabulary/BoostType.h"

// The boost panel of a level: shows one boost with its picture, title,
// description and price, and holds the level paused while it is open.
// The tables are indexed by the BoostType value.
class BoostShop : public platform::Behaviour {
 public:
  std::vector<std::string> icons;
  std::vector<std::string> titles;
  std::vector<std::string> descriptions;
  std::vector<int> prices;
  platform::Ref<platform::Image> icon;
  platform::Ref<platform::Text> title;
  platform::Ref<platform::Text> description;
  platform::Ref<platform::Text> price;
  BoostType boostType = BoostType::FiveBallsBoost;

  // Pauses the level and shows the panel filled for boostType.
  void SetBoost(BoostType type);
  // The buy button: asks for the boost on offer at its price.
  void BuyBoost();
  // The boost and its price, for the panel that sells it (the scene connects it).
  platform::Signal<BoostType, int> buyAsked;
  // The price of the boost on offer; 0 for a table too short.
  int PriceOf(BoostType type) const;

  void Update() override;
  bool CallMethod(std::string_view method) override;
};
