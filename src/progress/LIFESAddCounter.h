#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Clock.h"
#include "platform/Ref.h"
#include "platform/Text.h"

// Brings lives back one at a time, one every TotalTimeForRestLife seconds up
// to the cap, also for the time the app was closed, and shows the countdown
// ("14:59") or "FULL" on the label of its object. Every counter drives the
// progress store's one class-wide countdown.
class LIFESAddCounter : public platform::Behaviour {
 public:
  static constexpr float kSecondsPerLife = 900;

  platform::Ref<platform::Text> text;
  float TotalTimeForRestLife = kSecondsPerLife;
  // True once the offline time was credited and the countdown runs.
  bool startTimer = false;

  // Credits the time since the store's exit time: true when the countdown
  // should now run frame by frame, false when every life came back instead.
  bool CheckPassedTime();
  // Advances the countdown; gives at most one life per call.
  void TimeCount(float tick);
  // Credits the time since the store's exit time and moves the exit time to
  // now. Whoever writes a new exit time calls this first, or the time since
  // the old one is lost.
  static void CreditTimeAway();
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

  // The exact moment the exit time was last moved to now: its text drops the
  // milliseconds, and reading it back would credit them a second time.
  static inline std::optional<platform::DateTime> creditedAt_;

  // Seconds since the exit time; a clock set back counts as no time at all.
  static double SecondsSinceExit();
  static void CreditedUpToNow();
  // The lives, the countdown and the exit time they go with, in one commit.
  static void StoreCountdown();
  // Every whole period of `seconds` gives a life and the part of one that
  // passed stays off the countdown; false when every life came back.
  static bool CreditSeconds(double seconds, float period);
  void ShowCountdown();
};
