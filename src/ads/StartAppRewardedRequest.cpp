/*
 * Polls one rewarded load from Update until it is shown or given up. The ad's and the card's
 * callbacks share a Wait record with the request; cancelling only sets a flag there, and the next
 * Update drops the ad.
 */
#include "ads/StartAppRewardedRequest.h"

#include <string>

#include "ads/AdLoadingCard.h"
#include "ads/RewardReceiver.h"
#include "ads/TestAdPanel.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using platform::LogDebug;

namespace {

double Now() { return platform::Engine::Get().unscaledTime(); }

bool FullScreenAdShowing() { return TestAdPanel::showing() > 0 || TestAdPanel::onScreen() > 0; }

}  // namespace

void StartAppRewardedRequest::Start() {
  GiveUp();
  auto wait = std::make_shared<Wait>();
  wait->askedAt = Now();
  wait_ = wait;
  ad_ = StartAppAd::Create();
  ad_->OnVideoCompleted = [] {
    LogDebug("VideoCompleted");
    RewardReceiver::Complete();
  };
  ad_->OnFailedToReceiveAd = [wait](const std::string&) {
    EndWait(*wait);
    RewardReceiver::Fail();
  };
  ad_->LoadAd(StartAppAd::AdType::Rewarded);
  AdLoadingCard::Show([wait] { wait->cancelled = true; });
}

void StartAppRewardedRequest::Update() {
  if (!loading()) return;
  if (wait_->cancelled) {
    LogDebug("The player stopped waiting for the video");
    // The player chose to stop, so unlike the timeout below this reports no failure.
    GiveUp();
  } else if (ad_->IsReady()) {
    // Readiness is tested before the time limit, so a video asked for at 100 and ready at 104
    // still shows if another ad leaves the screen only at 115.
    if (FullScreenAdShowing()) return;
    EndWait(*wait_);
    ad_->ShowAd();
  } else if (Now() - wait_->askedAt >= kWaitSeconds) {
    LogDebug("The video did not load in time");
    GiveUp();
    RewardReceiver::Fail();
  }
}

void StartAppRewardedRequest::EndWait(Wait& wait) {
  // Hides the card once per wait, so a late callback of an ended wait cannot hide a newer
  // request's card.
  if (!wait.loading) return;
  wait.loading = false;
  AdLoadingCard::Hide();
}

void StartAppRewardedRequest::GiveUp() {
  if (wait_) EndWait(*wait_);
  // Its load answers nobody now: the ad object is gone.
  ad_.reset();
}
