/*
 * Holds the callbacks of the latest rewarded request and passes the video's end to one of them.
 */
#include "ads/RewardReceiver.h"

#include <utility>

#include "platform/Log.h"

void RewardReceiver::Record(platform::Behaviour& receiver, std::function<void()> complete,
                            std::function<void()> failed, std::function<void()> orphanReward) {
  receiver_ = &receiver;
  complete_ = std::move(complete);
  failed_ = std::move(failed);
  orphanReward_ = std::move(orphanReward);
  recorded_ = true;
  armed_ = true;
}

void RewardReceiver::Complete() {
  if (!recorded_) return;
  if (!armed_) {
    platform::LogDebug("Reward already credited for this video; nothing more");
    return;
  }
  // Disarmed before the callback, so a second completion arriving during it credits nothing.
  armed_ = false;
  if (receiver_ && complete_) {
    complete_();
  } else if (orphanReward_) {
    orphanReward_();
  }
}

void RewardReceiver::Fail() {
  // The reward stays armed here, so a completion after a failure still credits.
  if (receiver_ && failed_) failed_();
}

void RewardReceiver::Reset() {
  receiver_ = nullptr;
  complete_ = failed_ = orphanReward_ = nullptr;
  recorded_ = armed_ = false;
}
