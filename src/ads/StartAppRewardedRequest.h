#pragma once

#include <memory>

#include "ads/StartAppAd.h"

// One gem pack's StartApp video, from its request to its show. StartApp loads
// a rewarded video only when asked, so the player waits for it: a card says
// so meanwhile (and lets the player stop waiting), the video never comes up
// over another full-screen ad (it waits for the screen to be free), and one
// that has not loaded within kWaitSeconds is given up with the failure
// notice. A video given up never shows.
class StartAppRewardedRequest {
 public:
  static constexpr double kWaitSeconds = 10;

  // A new request replaces the one before.
  void Start();
  // Each frame: shows a loaded video once the screen is free, or gives up.
  void Update();
  bool loading() const { return wait_ && wait_->loading; }

 private:
  struct Wait {
    bool loading = true;
    bool cancelled = false;
    double askedAt = 0;
  };
  static void EndWait(Wait& wait);
  void GiveUp();

  std::shared_ptr<StartAppAd> ad_;
  // Shared with the ad's and the card's callbacks, which may outlive this request.
  std::shared_ptr<Wait> wait_;
};
