#pragma once

#include <memory>
#include <string>

#include "ads/AdMobBannerView.h"
#include "ads/AdMobInterstitial.h"
#include "ads/AdMobRequest.h"
#include "ads/AdMobRewardedAd.h"
#include "ads/BannerSizeAndPosition.h"

// The AdMob adapter: at most one banner, one interstitial and one rewarded
// ad at a time, every request built alike, a reload right after each show,
// one log line per SDK event, and the rewarded results handed to the reward
// receiver. A plain object, made on first use.
class AdmobScript {
 public:
  // AdMob's published sample units: they always serve test ads.
  static constexpr const char* kSampleBannerId = "ca-app-pub-3940256099942544/6300978111";
  static constexpr const char* kSampleInterstitialId = "ca-app-pub-3940256099942544/1033173712";
  static constexpr const char* kSampleRewardedId = "ca-app-pub-3940256099942544/5224354917";

  std::string bannerId = kSampleBannerId;
  std::string interstitialId = kSampleInterstitialId;
  std::string admobRewardedVideoId = kSampleRewardedId;
  std::shared_ptr<AdMobBannerView> bannerView;
  std::shared_ptr<AdMobInterstitial> interstitial;
  BannerSizeAndPosition bannerType = BannerSizeAndPosition::BannerBottomCenter;
  std::shared_ptr<AdMobRewardedAd> rewardedAd;

  static AdmobScript* Instance();
  // Tests: the next Instance is a fresh adapter.
  static void ResetInstance();

  void InitializeAdmob(std::string bannerUnitId, std::string interstitialUnitId,
                       std::string rewardedVideoId, BannerSizeAndPosition bannerTy);
  void RequestBanner();
  void RequestInterstitial();
  void CreateAndLoadRewardedAd();
  static AdMobRequest CreateAdRequest();

  void ShowBanner();
  void HideBanner();
  bool IsInterstitialLoaded() const;
  bool IsAdmobRewardedVideoLoaded() const;
  void ShowInterstitial();
  void ShowRewardedAd();

  void ShowBannerAtTopCenter();
  void ShowBannerAtTopRight();
  void ShowBannerAtTopLeft();
  void ShowBannerAtBottomCenter();
  void ShowBannerAtBottomRight();
  void ShowBannerAtBottomLeft();
  void ShowSmartBannerAtTopCenter();
  void ShowSmartBannerAtTopRight();
  void ShowSmartBannerAtTopLeft();
  void ShowSmartBannerAtBottomCenter();
  void ShowSmartBannerAtBottomRight();
  void ShowSmartBannerAtBottomLeft();

 private:
  void RequestBannerAt(BannerSizeAndPosition place);
  void SubscribeBanner(AdMobBannerView& view);
  void SubscribeInterstitial(AdMobInterstitial& ad);
  void SubscribeRewarded(AdMobRewardedAd& ad);

  static inline std::unique_ptr<AdmobScript> _instance;
};
