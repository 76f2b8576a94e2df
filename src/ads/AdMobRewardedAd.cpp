/*
 * Carries a rewarded ad from load to close. LoadAd gives SimulatedLoad two callbacks, and the
 * success one sets loaded_, which Show needs and uses up. Show's events go through Deliver's
 * queue, while the load callbacks call the handlers directly.
 */
#include "ads/AdMobRewardedAd.h"

#include <utility>

#include "ads/AdEvents.h"
#include "ads/AdSimulation.h"
#include "ads/SimulatedLoad.h"
#include "ads/TestAdPanel.h"

std::shared_ptr<AdMobRewardedAd> AdMobRewardedAd::Create(std::string unitId) {
  return std::make_shared<AdMobRewardedAd>(std::move(unitId));
}

template <class Handler, class... Args>
void AdMobRewardedAd::Deliver(Handler AdMobRewardedAd::*handler, Args... args) {
  // The handler is read when the event runs, not when it is posted, and self keeps the ad alive
  // until then.
  AdEvents::Post([self = shared_from_this(), handler, args...] {
    if (self.get()->*handler) (self.get()->*handler)(args...);
  });
}

void AdMobRewardedAd::LoadAd(const AdMobRequest& request) {
  request_ = request;
  // Weak, so an ad released before its load ends is not kept alive and reports nothing.
  std::weak_ptr<AdMobRewardedAd> self = weak_from_this();
  SimulatedLoad(
      AdNetwork::AdMob,
      [self] {
        auto ad = self.lock();
        if (!ad) return;
        ad->loaded_ = true;
        if (ad->OnAdLoaded) ad->OnAdLoaded();
      },
      [self](const std::string& message) {
        auto ad = self.lock();
        if (ad && ad->OnAdFailedToLoad) ad->OnAdFailedToLoad(message);
      });
}

void AdMobRewardedAd::Show() {
  if (!loaded_) return;
  // Cleared before the outcome is known, so a failed show uses up the ad too.
  loaded_ = false;
  const SimulatedNetwork& settings = AdSimulation::Network(AdNetwork::AdMob);
  if (settings.video == SimulatedVideo::FailsToShow) {
    Deliver(&AdMobRewardedAd::OnAdFailedToShow, std::string(kFailedToShowMessage));
    return;
  }
  Deliver(&AdMobRewardedAd::OnAdOpening);
  TestAdShow show;
  show.network = "AdMob";
  show.kind = "Rewarded video";
  show.rewarded = true;
  show.seconds = settings.showSeconds;
  show.outcome = settings.video;
  auto self = shared_from_this();
  show.onCompleted = [self] {
    self->Deliver(&AdMobRewardedAd::OnUserEarnedReward, kSimulatedReward);
  };
  show.onClosed = [self](bool) { self->Deliver(&AdMobRewardedAd::OnAdClosed); };
  TestAdPanel::Present(std::move(show));
}
