#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdmobScript.h"
#include "ads/BannerSizeAndPosition.h"
#include "ads/EngineAds.h"
#include "ads/StartAppAd.h"
#include "ads/StartAppRewardedRequest.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"

// The one ad mediator of the run: it starts the three networks, survives
// scene loads, and the menus and the level ask it for interstitials, rewarded
// videos and banners; it picks the network by a fixed order and by which one
// has an ad ready.
//
//   if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitialOrEngineAd();
//
// Every request is also appended to `requests` (the method's name), so tests
// can read which ad moments asked for what; only the last kKeptRequests are
// kept, so a long run does not grow it.
class AdsManager : public platform::Behaviour {
 public:
  // The live mediator; when none is held, the scene's AdsManager (kept across
  // scene loads from then on); none without one.
  static AdsManager* Instance();

  // --- Settings (scene data) ---
  AdmobScript* admob = nullptr;
  // Start-up swaps the three AdMob units for AdMob's sample units.
  bool IsAdmobTestAds = false;
  bool IsEngineTestAds = false;
  BannerSizeAndPosition bannerSizePos = BannerSizeAndPosition::BannerBottomCenter;
  std::string bannerId = AdmobScript::kSampleBannerId;
  std::string interstitialId = AdmobScript::kSampleInterstitialId;
  std::string admobRewardedVideoId = AdmobScript::kSampleRewardedId;
  // A build setting; the simulated service takes any.
  std::string EngineGameId = "1234567";
  std::string EngineRewardedVideoPlacementId;
  // The plain (unrewarded) video's placement.
  std::string placementId = "video";
  // Preloaded at start: its readiness says whether StartApp can serve a video.
  std::shared_ptr<StartAppAd> StartAppAllAds;

  // Names of the last requests made on this mediator, oldest first.
  static constexpr size_t kKeptRequests = 64;
  std::vector<std::string> requests;

  // --- What the game calls ---
  void ShowInterstitialOrEngineAd();
  void ShowEngineOrInterstitialAd();
  void ShowEngineRewardedOrAdmobRewardedOrStartAppRewarded();
  void ShowBannerAtTopCenter();
  void ShowBannerAtBottomCenter();
  void HideBanner();
  // The exit-ad flow; the app closes through it, or by itself when no exit ad
  // has come after kExitAdWaitSeconds.
  void ShowStartAppSplashAndQuite();
  static constexpr double kExitAdWaitSeconds = 3;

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

  // A full-screen ad is on screen (or under way headless): it has the back key,
  // and no second one is shown over it.
  static bool AdOnScreen();
  // An ad the player sees (the start's splash too) has the back key: one
  // press closes it and does nothing else.
  static bool AdHasTheBackKey();
  // A gem pack's video is loading: the player is shown so, and no second
  // request, nor any interstitial, is taken meanwhile.
  static bool RewardedVideoLoading();

  // The results of EngineAds videos: plain ones only log, rewarded ones reward.
  static void HandleShowResult(EngineAds::ShowResult result);
  static void HandleShowRewardedResult(EngineAds::ShowResult result);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Tests: forget the held mediator.
  static void ResetInstance() { _instance = nullptr; }

 private:
  void Record(std::string_view request);
  void RequestBannerAt(BannerSizeAndPosition place, std::string_view request);
  void StartStartApp();
  void UseSettingsIdentifiers();
  bool AdmobRewardedLoaded() const;
  bool StartAppRewardedReady() const;
  // Shows the first network of `order` that has a video; false when none has
  // and none is on its way.
  bool ShowFirstReadyRewarded(const char* order);
  void QuitWhenNoExitAdCame();

  StartAppRewardedRequest startAppRewarded_;
  std::shared_ptr<StartAppAd> startAppInterstitial_;
  // Unscaled time of the player's Quit that handed over to the exit ad; below 0 when none.
  double quitAskedAt_ = -1;

  static inline platform::Ref<AdsManager> _instance;
};
