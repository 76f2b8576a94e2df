#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ads/BannerSizeAndPosition.h"
#include "platform/Behaviour.h"

// The one ad mediator of the run: it survives scene loads, and the menus and
// the level ask it for interstitials, rewarded videos and banners.
//
//   if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitialOrEngineAd();
//
// Every request is also appended to `requests` (the method's name), so tests
// can read which ad moments asked for what.
class AdsManager : public platform::Behaviour {
 public:
  // The live mediator; when none is held, the scene's AdsManager (kept across
  // scene loads from then on); none without one.
  static AdsManager* Instance();

  // Names of the requests made on this mediator, oldest first.
  std::vector<std::string> requests;

  // --- What the game calls ---
  void ShowInterstitialOrEngineAd();
  void ShowEngineOrInterstitialAd();
  void ShowEngineRewardedOrAdmobRewardedOrStartAppRewarded();
  void ShowBannerAtTopCenter();
  void ShowBannerAtBottomCenter();
  void HideBanner();
  // The exit-ad flow; the app closes through it.
  void ShowStartAppSplashAndQuite();

  // --- The rest of the mediator, for buttons and later use ---
  void ShowBannerAtTopRight();
  void ShowBannerAtTopLeft();
  void ShowBannerAtBottomRight();
  void ShowBannerAtBottomLeft();
  void ShowSmartBannerAtTopCenter();
  void ShowSmartBannerAtTopRight();
  void ShowSmartBannerAtTopLeft();
  void ShowSmartBannerAtBottomCenter();
  void ShowSmartBannerAtBottomRight();
  void ShowSmartBannerAtBottomLeft();
  void ShowBanner();
  void ShowInterstitialAd();
  void ShowAdmobRewardedVideoAd();
  void ShowEngineAd();
  void ShowEngineRewardedAd();
  void ShowAdmobRewardedOrEngineRewardedOrStartAppRewarded();
  void ShowStartAppRewardedOrAdmobRewardedOrEngineRewarded();
  void ShowStartAppRewardedVideo();
  void ShowStartAppInterstitial();
  void ShowStartAppBannerAtTopCenter();
  void ShowStartAppBannerAtBottomCenter();
  void HideStartAppBanner();

  void Awake() override;
  void OnDestroy() override;

  // Tests: forget the held mediator.
  static void ResetInstance() { _instance = nullptr; }

 private:
  void Record(std::string_view request);
  void RequestBannerAt(BannerSizeAndPosition place, std::string_view request);

  static inline AdsManager* _instance = nullptr;
};
