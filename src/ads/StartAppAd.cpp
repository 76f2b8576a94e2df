/*
 * Runs one ad object through load, ready, show and its events. LoadAd's callback sets ready_,
 * ShowAd spends it and hands the show to a panel, and Deliver posts the handlers to AdEvents.
 * Loads hold the object weakly, while posted events and the panel's callbacks own it, so an ad the
 * game has dropped still finishes its show.
 */
#include "ads/StartAppAd.h"

#include <utility>

#include "ads/AdEvents.h"
#include "ads/AdSimulation.h"
#include "ads/SimulatedLoad.h"
#include "ads/TestAdPanel.h"

std::shared_ptr<StartAppAd> StartAppAd::Create() { return std::make_shared<StartAppAd>(); }

template <class Handler, class... Args>
void StartAppAd::Deliver(Handler StartAppAd::*handler, Args... args) {
  // Needs an object owned by a shared_ptr, as Create makes it.
  AdEvents::Post([self = shared_from_this(), handler, args...] {
    // The handler is read on delivery, so one assigned or cleared after the post counts.
    if (self.get()->*handler) (self.get()->*handler)(args...);
  });
}

void StartAppAd::LoadAd(AdType type) {
  type_ = type;
  ready_ = false;
  // After two quick loads numbered 1 and 2, answer 1 no longer matches and is dropped.
  const int request = ++loadRequests_;
  std::weak_ptr<StartAppAd> self = weak_from_this();
  SimulatedLoad(
      AdNetwork::StartApp,
      [self, request] {
        auto ad = self.lock();
        if (!ad || ad->loadRequests_ != request) return;
        ad->ready_ = true;
        if (ad->OnReceiveAd) ad->OnReceiveAd();
      },
      [self, request](const std::string& message) {
        auto ad = self.lock();
        if (ad && ad->loadRequests_ == request && ad->OnFailedToReceiveAd)
          ad->OnFailedToReceiveAd(message);
      });
}

bool StartAppAd::ShowAd(const std::string& tag) {
  if (!ready_ || AdSimulation::offline) return false;
  ready_ = false;
  tag_ = tag;
  const SimulatedNetwork& settings = AdSimulation::Network(AdNetwork::StartApp);
  const bool video = IsVideo(type_);
  if (video && settings.video == SimulatedVideo::FailsToShow) {
    // This counts as a show: the caller gets true and learns of the failure from the event.
    Deliver(&StartAppAd::OnFailedToReceiveAd, std::string(kFailedToShowMessage));
    return true;
  }
  Deliver(&StartAppAd::OnAdShown);
  TestAdShow show;
  show.network = "StartApp";
  show.kind = video ? "Rewarded video" : "Interstitial";
  show.rewarded = video;
  show.seconds = settings.showSeconds;
  show.outcome = settings.video;
  auto self = shared_from_this();
  show.onCompleted = [self] { self->Deliver(&StartAppAd::OnVideoCompleted); };
  show.onClosed = [self](bool) { self->Deliver(&StartAppAd::OnAdHidden); };
  TestAdPanel::Present(std::move(show));
  return true;
}
