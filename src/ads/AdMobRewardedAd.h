#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/AdMobRequest.h"

struct AdMobReward {
  std::string type;
  double amount = 0;
};

// The simulated AdMob rewarded ad: load, is-loaded, show once. A shown ad
// keeps its subscriptions and delivers its results even after a successor
// took its place. Events come from a later frame.
class AdMobRewardedAd : public std::enable_shared_from_this<AdMobRewardedAd> {
 public:
  static std::shared_ptr<AdMobRewardedAd> Create(std::string unitId);

  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& message)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void(const std::string& message)> OnAdFailedToShow;
  std::function<void(const AdMobReward& reward)> OnUserEarnedReward;
  std::function<void()> OnAdClosed;

  void LoadAd(const AdMobRequest& request);
  bool IsLoaded() const { return loaded_; }
  void Show();

  const std::string& unitId() const { return unitId_; }
  const AdMobRequest& lastRequest() const { return request_; }

  // What the simulated network grants for a watched video.
  static inline const AdMobReward kSimulatedReward{"Reward", 1};
  static constexpr const char* kFailedToShowMessage = "The ad could not be shown";

  explicit AdMobRewardedAd(std::string unitId) : unitId_(std::move(unitId)) {}

 private:
  template <class Handler, class... Args>
  void Deliver(Handler AdMobRewardedAd::*handler, Args... args);

  std::string unitId_;
  AdMobRequest request_;
  bool loaded_ = false;
};
