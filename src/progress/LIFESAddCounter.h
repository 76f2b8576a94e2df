#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Clock.h"
#include "platform/Ref.h"
#include "platform/Text.h"
#include "progress/LivesClock.h"

// Brings lives back one at a time, one every TotalTimeForRestLife seconds up
// to the cap, also for the time the app was closed, and shows the countdown
// ("14:59") or "FULL" on the label of its object. Every counter drives the
// progress store's one class-wide countdown, by the rules of LivesClock.
class LIFESAddCounter : public platform::Behaviour {
 public:
  static constexpr float kSecondsPerLife = LivesClock::kSecondsPerLife;

  platform::Ref<platform::Text> text;
  float TotalTimeForRestLife = kSecondsPerLife;
  // True once the offline time was credited and the countdown runs.
  bool startTimer = false;

  // Credits the time since the store's exit time: true when the countdown
  // should now run frame by frame, false when every life came back instead.
  bool CheckPassedTime();
  // Advances the countdown; gives at most one life per call.
  void TimeCount(float tick);
  void ResetTimer();
  // "{0:00}:{1:00}" of the store's countdown, or "FULL" at the cap.
  static std::string DisplayText();
  // Back to a fresh start: no frame has ticked the countdown yet.
  static void ResetClassState();

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

 private:
  // The frame whose time was last taken off the countdown: with the map's
  // counter and the life shop's both shown, the countdown still runs at one
  // second a second.
  static inline int64_t lastTickFrame_ = -1;

  void ShowCountdown();
};
