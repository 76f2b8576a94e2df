#pragma once

#include <string_view>

// The three ad networks the mediator picks from.
enum class AdNetwork { AdMob, StartApp, EngineAds };

constexpr std::string_view AdNetworkName(AdNetwork network) {
  switch (network) {
    case AdNetwork::AdMob:
      return "AdMob";
    case AdNetwork::StartApp:
      return "StartApp";
    case AdNetwork::EngineAds:
      return "EngineAds";
  }
  return "?";
}
