/*
 * Runs a full-screen ad from load to close. LoadAd marks the ad loaded when the simulated load
 * succeeds, Show spends that load on one panel, and the opening and close reach their handlers
 * through the AdEvents queue.
 */
#include "ads/AdMobInterstitial.h"

#include <utility>

#include "ads/AdEvents.h"
#include "ads/AdSimulation.h"
#include "ads/SimulatedLoad.h"
#include "ads/TestAdPanel.h"

std::shared_ptr<AdMobInterstitial> AdMobInterstitial::Create(std::string unitId) {
  return std::make_shared<AdMobInterstitial>(std::move(unitId));
}

// The ad stays alive until its event is out, even when the adapter moved on:
// an ad on screen still reports its opening and close after it was destroyed.
template <class Handler, class... Args>
void AdMobInterstitial::Deliver(Handler AdMobInterstitial::*handler, Args... args) {
  // Holds a pointer to the member, not a copy of the handler, so the handler set at delivery time
  // is the one called.
  AdEvents::Post([self = shared_from_this(), handler, args...] {
    if (self.get()->*handler) (self.get()->*handler)(args...);
  });
}

void AdMobInterstitial::LoadAd(const AdMobRequest& request) {
  if (destroyed_) return;
  request_ = request;
  // Weak, unlike in Deliver: an ad released while loading gets no result.
  std::weak_ptr<AdMobInterstitial> self = weak_from_this();
  SimulatedLoad(
      AdNetwork::AdMob,
      [self] {
        auto ad = self.lock();
        if (!ad || ad->destroyed_) return;
        ad->loaded_ = true;
        if (ad->OnAdLoaded) ad->OnAdLoaded();
      },
      [self](const std::string& message) {
        auto ad = self.lock();
        if (ad && !ad->destroyed_ && ad->OnAdFailedToLoad) ad->OnAdFailedToLoad(message);
      });
}

void AdMobInterstitial::Show() {
  if (!IsLoaded()) return;
  loaded_ = false;
  // Queued before the panel is presented, so the opening is delivered ahead of the close.
  Deliver(&AdMobInterstitial::OnAdOpening);
  TestAdShow show;
  show.network = "AdMob";
  show.kind = "Interstitial";
  show.seconds = AdSimulation::Network(AdNetwork::AdMob).showSeconds;
  // The callback's shared pointer keeps the ad alive for the close even if its owner releases it
  // meanwhile.
  show.onClosed = [self = shared_from_this()](bool) {
    self->Deliver(&AdMobInterstitial::OnAdClosed);
  };
  TestAdPanel::Present(std::move(show));
}
