/*
 * Keeps one current ad of each kind and turns SDK events into log lines and rewarded results.
 * InitializeAdmob stores the identifiers and requests all three ads. A request makes a new ad
 * object, subscribes its handlers and only then loads it; the show methods act on the current
 * object and, for full-screen ads, request the next one at once. Outcomes of rewarded ads leave
 * through RewardReceiver, not through a return value.
 */
#include "ads/AdmobScript.h"

#include <sstream>
#include <utility>

#include "ads/RewardReceiver.h"
#include "platform/Log.h"

using platform::LogDebug;

namespace {

struct SdkPlace {
  AdMobAdSize size;
  AdMobAdPosition position;
};

// 0-5 the standard banner, 6-11 the smart one, each at the six places in order.
SdkPlace ToSdk(BannerSizeAndPosition place) {
  static constexpr AdMobAdPosition kPositions[] = {
      AdMobAdPosition::Top,    AdMobAdPosition::TopRight,    AdMobAdPosition::TopLeft,
      AdMobAdPosition::Bottom, AdMobAdPosition::BottomRight, AdMobAdPosition::BottomLeft};
  int value = static_cast<int>(place);
  // A value outside 0 to 11 falls back to BannerBottomCenter, so the index below stays in range.
  // For example, 10 is a smart banner, and 10 % 6 = 4 gives BottomRight.
  if (value < 0 || value > 11) value = static_cast<int>(BannerSizeAndPosition::BannerBottomCenter);
  return {value < 6 ? AdMobAdSize::Banner : AdMobAdSize::SmartBanner, kPositions[value % 6]};
}

std::string AmountText(double amount) {
  // The stream prints 1.0 as "1", where std::to_string would give "1.000000".
  std::ostringstream text;
  text << amount;
  return text.str();
}

}  // namespace

AdmobScript* AdmobScript::Instance() {
  if (!_instance) _instance = std::make_unique<AdmobScript>();
  return _instance.get();
}

// Frees the adapter, so a pointer taken from Instance earlier must not be used afterwards.
void AdmobScript::ResetInstance() { _instance.reset(); }

void AdmobScript::InitializeAdmob(std::string bannerUnitId, std::string interstitialUnitId,
                                  std::string rewardedVideoId, BannerSizeAndPosition bannerTy) {
  // The fields are set first because the three requests below read them.
  bannerId = std::move(bannerUnitId);
  interstitialId = std::move(interstitialUnitId);
  admobRewardedVideoId = std::move(rewardedVideoId);
  bannerType = bannerTy;
  RequestBanner();
  RequestInterstitial();
  CreateAndLoadRewardedAd();
}

// Static and without inputs, so banner, interstitial and rewarded loads send equal requests.
AdMobRequest AdmobScript::CreateAdRequest() {
  return AdMobRequest::Builder()
      .AddTestDevice("SIMULATOR")
      .AddTestDevice("0123456789ABCDEF0123456789ABCDEF")
      .AddKeyword("game")
      .SetGender(AdMobRequest::Gender::Male)
      .SetBirthday({1985, 1, 1})
      .TagForChildDirectedTreatment(false)
      .AddExtra("color_bg", "9B30FF")
      .Build();
}

// --- Banner ---

void AdmobScript::RequestBanner() {
  // The old view is destroyed before its pointer is overwritten, because after that this class can
  // no longer reach it.
  if (bannerView) bannerView->Destroy();
  SdkPlace place = ToSdk(bannerType);
  bannerView = AdMobBannerView::Create(bannerId, place.size, place.position);
  // Handlers go in before LoadAd, so no result can arrive while they are unset.
  SubscribeBanner(*bannerView);
  bannerView->LoadAd(CreateAdRequest());
}

// The handlers capture nothing, so they stay valid even if the adapter is reset before an event
// arrives.
void AdmobScript::SubscribeBanner(AdMobBannerView& view) {
  view.OnAdLoaded = [] { LogDebug("HandleAdLoaded event received"); };
  view.OnAdFailedToLoad = [](const std::string& message) {
    LogDebug("HandleFailedToReceiveAd event received with message: " + message);
  };
  view.OnAdOpening = [] { LogDebug("HandleAdOpened event received"); };
  view.OnAdClosed = [] { LogDebug("HandleAdClosed event received"); };
  view.OnAdLeavingApplication = [] { LogDebug("HandleAdLeftApplication event received"); };
}

void AdmobScript::ShowBanner() {
  // Before the first RequestBanner there is no view, and the call does nothing.
  if (bannerView) bannerView->Show();
}

void AdmobScript::HideBanner() {
  if (bannerView) bannerView->Hide();
}

void AdmobScript::RequestBannerAt(BannerSizeAndPosition place) {
  // The place is stored, so a later RequestBanner keeps it. Moving a banner means a new view and a
  // new load, since the position is given to Create.
  bannerType = place;
  RequestBanner();
}

using enum BannerSizeAndPosition;
void AdmobScript::ShowBannerAtTopCenter() { RequestBannerAt(BannerTopCenter); }
void AdmobScript::ShowBannerAtTopRight() { RequestBannerAt(BannerTopRight); }
void AdmobScript::ShowBannerAtTopLeft() { RequestBannerAt(BannerTopLeft); }
void AdmobScript::ShowBannerAtBottomCenter() { RequestBannerAt(BannerBottomCenter); }
void AdmobScript::ShowBannerAtBottomRight() { RequestBannerAt(BannerBottomRight); }
void AdmobScript::ShowBannerAtBottomLeft() { RequestBannerAt(BannerBottomLeft); }
void AdmobScript::ShowSmartBannerAtTopCenter() { RequestBannerAt(SmartBannerTopCenter); }
void AdmobScript::ShowSmartBannerAtTopRight() { RequestBannerAt(SmartBannerTopRight); }
void AdmobScript::ShowSmartBannerAtTopLeft() { RequestBannerAt(SmartBannerTopLeft); }
void AdmobScript::ShowSmartBannerAtBottomCenter() { RequestBannerAt(SmartBannerBottomCenter); }
void AdmobScript::ShowSmartBannerAtBottomRight() { RequestBannerAt(SmartBannerBottomRight); }
void AdmobScript::ShowSmartBannerAtBottomLeft() { RequestBannerAt(SmartBannerBottomLeft); }

// --- Interstitial ---

void AdmobScript::RequestInterstitial() {
  // Destroy makes IsLoaded false for anyone still holding the old ad.
  if (interstitial) interstitial->Destroy();
  interstitial = AdMobInterstitial::Create(interstitialId);
  SubscribeInterstitial(*interstitial);
  interstitial->LoadAd(CreateAdRequest());
}

void AdmobScript::SubscribeInterstitial(AdMobInterstitial& ad) {
  ad.OnAdLoaded = [] { LogDebug("HandleInterstitialLoaded event received"); };
  ad.OnAdFailedToLoad = [](const std::string& message) {
    LogDebug("HandleInterstitialFailedToLoad event received with message: " + message);
  };
  ad.OnAdOpening = [] { LogDebug("HandleInterstitialOpened event received"); };
  ad.OnAdClosed = [] { LogDebug("HandleInterstitialClosed event received"); };
  ad.OnAdLeavingApplication = [] { LogDebug("HandleInterstitialLeftApplication event received"); };
}

bool AdmobScript::IsInterstitialLoaded() const { return interstitial && interstitial->IsLoaded(); }

void AdmobScript::ShowInterstitial() {
  if (!IsInterstitialLoaded()) {
    LogDebug("Interstitial is not ready yet");
    return;
  }
  interstitial->Show();
  RequestInterstitial();
}

// --- Rewarded ---

void AdmobScript::CreateAndLoadRewardedAd() {
  // The ad before keeps its subscriptions: a video it is still showing reports to the receiver.
  rewardedAd = AdMobRewardedAd::Create(admobRewardedVideoId);
  SubscribeRewarded(*rewardedAd);
  rewardedAd->LoadAd(CreateAdRequest());
}

// The reward event completes the request and either failure event fails it. Opening and closing
// only write a log line, so a closed ad alone tells the receiver nothing.
void AdmobScript::SubscribeRewarded(AdMobRewardedAd& ad) {
  ad.OnAdLoaded = [] { LogDebug("HandleRewardedAdLoaded event received"); };
  ad.OnAdFailedToLoad = [](const std::string& message) {
    LogDebug("HandleRewardedAdFailedToLoad event received with message: " + message);
    RewardReceiver::Fail();
  };
  ad.OnAdOpening = [] { LogDebug("HandleRewardedAdOpening event received"); };
  ad.OnAdFailedToShow = [](const std::string& message) {
    LogDebug("HandleRewardedAdFailedToShow event received with message: " + message);
    RewardReceiver::Fail();
  };
  ad.OnUserEarnedReward = [](const AdMobReward& reward) {
    LogDebug("HandleRewardedAdRewarded event received for " + AmountText(reward.amount) + " " +
             reward.type);
    RewardReceiver::Complete();
  };
  ad.OnAdClosed = [] { LogDebug("HandleRewardedAdClosed event received"); };
}

bool AdmobScript::IsAdmobRewardedVideoLoaded() const {
  return rewardedAd && rewardedAd->IsLoaded();
}

void AdmobScript::ShowRewardedAd() {
  if (!IsAdmobRewardedVideoLoaded()) {
    LogDebug("Rewarded ad is not ready yet");
    return;
  }
  // Show clears the loaded flag and hands the ad to the panel with callbacks that own it, so
  // replacing rewardedAd next does not cut off its results.
  rewardedAd->Show();
  CreateAndLoadRewardedAd();
}
