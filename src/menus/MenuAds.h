#pragma once

#include "play/InterstitialRequest.h"

// The ad requests the menus make at their moments, in one place, so the
// menus read the same whichever mediator answers them.
class MenuAds {
 public:
  static void ShowInterstitialOrEngineAd() { InterstitialRequest::ShowInterstitialOrEngineAd(); }
  static void ShowEngineOrInterstitialAd() { InterstitialRequest::ShowEngineOrInterstitialAd(); }
  static void ShowBannerAtTopCenter() {}
  static void ShowBannerAtBottomCenter() {}
  static void HideBanner() {}
  // The exit ad closes the app.
  static void ShowStartAppSplashAndQuite();
};
