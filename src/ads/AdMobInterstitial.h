#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/AdMobRequest.h"

// The simulated AdMob interstitial: load, is-loaded, show once, destroy.
// Events come from a later frame; none after Destroy.
class AdMobInterstitial : public std::enable_shared_from_this<AdMobInterstitial> {
 public:
  static std::shared_ptr<AdMobInterstitial> Create(std::string unitId);

  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& message)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void()> OnAdClosed;
  std::function<void()> OnAdLeavingApplication;

  void LoadAd(const AdMobRequest& request);
  bool IsLoaded() const { return loaded_ && !destroyed_; }
  // Shows the ad if loaded; an ad is shown once.
  void Show();
  void Destroy() { destroyed_ = true; }

  const std::string& unitId() const { return unitId_; }
  const AdMobRequest& lastRequest() const { return request_; }
  bool destroyed() const { return destroyed_; }

  explicit AdMobInterstitial(std::string unitId) : unitId_(std::move(unitId)) {}

 private:
  template <class Handler, class... Args>
  void Deliver(Handler AdMobInterstitial::*handler, Args... args);

  std::string unitId_;
  AdMobRequest request_;
  bool loaded_ = false;
  bool destroyed_ = false;
};
