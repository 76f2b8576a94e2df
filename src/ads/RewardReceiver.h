#pragma once

#include <functional>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

// Where the results of a rewarded video go: the controller that asked for it
// (the shop's gem pack). A request arms one reward, and the first completion
// uses it up, so a network that reports twice, or a stray completion with
// nothing asked, credits nothing more. A failure reaches the receiver
// whenever one is recorded (a failed reload still shows the notice).
//
// When the receiver is gone by the time the video ends (its scene was left),
// the completion still credits through `orphanReward`, so a watched video is
// never lost.
class RewardReceiver {
 public:
  static void Record(platform::Behaviour& receiver, std::function<void()> complete,
                     std::function<void()> failed, std::function<void()> orphanReward);
  // True when a receiver has been recorded in this run (it may be gone since).
  static bool recorded() { return recorded_; }
  // A reward waits for its video.
  static bool armed() { return armed_; }

  // The video was watched to the end: credits the armed reward once.
  static void Complete();
  // The video failed or none could be shown.
  static void Fail();

  // Tests.
  static void Reset();

 private:
  static inline platform::Ref<platform::Behaviour> receiver_;
  static inline std::function<void()> complete_, failed_, orphanReward_;
  static inline bool recorded_ = false;
  static inline bool armed_ = false;
};
