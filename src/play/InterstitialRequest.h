#pragma once

#include <functional>
#include <utility>

// Where the level asks for a full-screen ad at its end. Nothing happens until
// the ad mediator plugs its two calls in, so the level runs without any ads code.
class InterstitialRequest {
 public:
  static void ShowInterstitialOrEngineAd() { Call(interstitialOrEngineAd()); }
  static void ShowEngineOrInterstitialAd() { Call(engineOrInterstitialAd()); }

  static void Connect(std::function<void()> interstitialFirst, std::function<void()> engineFirst) {
    interstitialOrEngineAd() = std::move(interstitialFirst);
    engineOrInterstitialAd() = std::move(engineFirst);
  }
  static void Disconnect() { Connect({}, {}); }

 private:
  static std::function<void()>& interstitialOrEngineAd() {
    static std::function<void()> call;
    return call;
  }
  static std::function<void()>& engineOrInterstitialAd() {
    static std::function<void()> call;
    return call;
  }
  static void Call(const std::function<void()>& call) {
    if (call) call();
  }
};
