#include "ads/AdsManager.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "play/InterstitialRequest.h"

AdsManager* AdsManager::Instance() {
  if (_instance) return _instance;
  if (!platform::Engine::Exists()) return nullptr;
  auto found = platform::Engine::Get().FindObjectsOfType<AdsManager>();
  if (found.empty()) return nullptr;
  _instance = found.front();
  platform::DontDestroyOnLoad(&_instance->gameObject());
  return _instance;
}

void AdsManager::Awake() {
  if (!_instance) {
    _instance = this;
    platform::DontDestroyOnLoad(&gameObject());
  } else if (_instance != this) {
    // A later scene brought its own mediator: the first one stays.
    platform::Destroy(&gameObject());
    return;
  }
  InterstitialRequest::Connect(
      [] {
        if (_instance) _instance->ShowInterstitialOrEngineAd();
      },
      [] {
        if (_instance) _instance->ShowEngineOrInterstitialAd();
      });
}

void AdsManager::OnDestroy() {
  if (_instance != this) return;
  _instance = nullptr;
  InterstitialRequest::Disconnect();
}

void AdsManager::Record(std::string_view request) { requests.emplace_back(request); }

void AdsManager::RequestBannerAt(BannerSizeAndPosition /*place*/, std::string_view request) {
  Record(request);
}

void AdsManager::ShowInterstitialOrEngineAd() { Record("ShowInterstitialOrEngineAd"); }
void AdsManager::ShowEngineOrInterstitialAd() { Record("ShowEngineOrInterstitialAd"); }
void AdsManager::ShowEngineRewardedOrAdmobRewardedOrStartAppRewarded() {
  Record("ShowEngineRewardedOrAdmobRewardedOrStartAppRewarded");
}
void AdsManager::ShowAdmobRewardedOrEngineRewardedOrStartAppRewarded() {
  Record("ShowAdmobRewardedOrEngineRewardedOrStartAppRewarded");
}
void AdsManager::ShowStartAppRewardedOrAdmobRewardedOrEngineRewarded() {
  Record("ShowStartAppRewardedOrAdmobRewardedOrEngineRewarded");
}
void AdsManager::ShowStartAppSplashAndQuite() { Record("ShowStartAppSplashAndQuite"); }
void AdsManager::ShowBanner() { Record("ShowBanner"); }
void AdsManager::HideBanner() { Record("HideBanner"); }
void AdsManager::ShowInterstitialAd() { Record("ShowInterstitialAd"); }
void AdsManager::ShowAdmobRewardedVideoAd() { Record("ShowAdmobRewardedVideoAd"); }
void AdsManager::ShowEngineAd() { Record("ShowEngineAd"); }
void AdsManager::ShowEngineRewardedAd() { Record("ShowEngineRewardedAd"); }
void AdsManager::ShowStartAppRewardedVideo() { Record("ShowStartAppRewardedVideo"); }
void AdsManager::ShowStartAppInterstitial() { Record("ShowStartAppInterstitial"); }
void AdsManager::ShowStartAppBannerAtTopCenter() { Record("ShowStartAppBannerAtTopCenter"); }
void AdsManager::ShowStartAppBannerAtBottomCenter() { Record("ShowStartAppBannerAtBottomCenter"); }
void AdsManager::HideStartAppBanner() { Record("HideStartAppBanner"); }

using enum BannerSizeAndPosition;
void AdsManager::ShowBannerAtTopCenter() {
  RequestBannerAt(BannerTopCenter, "ShowBannerAtTopCenter");
}
void AdsManager::ShowBannerAtTopRight() { RequestBannerAt(BannerTopRight, "ShowBannerAtTopRight"); }
void AdsManager::ShowBannerAtTopLeft() { RequestBannerAt(BannerTopLeft, "ShowBannerAtTopLeft"); }
void AdsManager::ShowBannerAtBottomCenter() {
  RequestBannerAt(BannerBottomCenter, "ShowBannerAtBottomCenter");
}
void AdsManager::ShowBannerAtBottomRight() {
  RequestBannerAt(BannerBottomRight, "ShowBannerAtBottomRight");
}
void AdsManager::ShowBannerAtBottomLeft() {
  RequestBannerAt(BannerBottomLeft, "ShowBannerAtBottomLeft");
}
void AdsManager::ShowSmartBannerAtTopCenter() {
  RequestBannerAt(SmartBannerTopCenter, "ShowSmartBannerAtTopCenter");
}
void AdsManager::ShowSmartBannerAtTopRight() {
  RequestBannerAt(SmartBannerTopRight, "ShowSmartBannerAtTopRight");
}
void AdsManager::ShowSmartBannerAtTopLeft() {
  RequestBannerAt(SmartBannerTopLeft, "ShowSmartBannerAtTopLeft");
}
void AdsManager::ShowSmartBannerAtBottomCenter() {
  RequestBannerAt(SmartBannerBottomCenter, "ShowSmartBannerAtBottomCenter");
}
void AdsManager::ShowSmartBannerAtBottomRight() {
  RequestBannerAt(SmartBannerBottomRight, "ShowSmartBannerAtBottomRight");
}
void AdsManager::ShowSmartBannerAtBottomLeft() {
  RequestBannerAt(SmartBannerBottomLeft, "ShowSmartBannerAtBottomLeft");
}
