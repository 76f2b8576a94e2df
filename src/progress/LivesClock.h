#pragma once

#include <optional>

#include "platform/Clock.h"

// How lives come back: one every period up to the cap, also for the time the
// app was closed. Each change is stored with its countdown and exit time in
// one commit, so a kill between two saves never credits a period twice.
class LivesClock {
 public:
  // The time a life takes to come back.
  static constexpr float kSecondsPerLife = 900;

  static bool BelowCap();
  // Credits the time since the store's exit time and moves the exit time to
  // now. Whoever writes a new exit time calls this first, or the time since
  // the old one is lost.
  static void CreditTimeAway();
  // Credits the time since the exit time at one life a `period`: true when
  // the countdown should now run frame by frame, false when every life came back.
  static bool CreditPassedTime(float period);
  // Takes `tick` seconds off the countdown; gives at most one life a call.
  static void Count(float tick, float period);
  // Time once credited is never credited again: the exit time the next
  // counter counts from moves up to now.
  static void CreditedUpToNow();
  // Back to a fresh start: no exit time moved yet.
  static void ResetClassState();

 private:
  // The exact moment the exit time was last moved to now: its text drops the
  // milliseconds, and reading it back would credit them a second time.
  static inline std::optional<platform::DateTime> creditedAt_;

  // Seconds since the exit time; a clock set back counts as no time at all.
  static double SecondsSinceExit();
  // The lives, the countdown and the exit time they go with, in one commit.
  static void StoreCountdown();
  // Every whole period of `seconds` gives a life and the part of one that
  // passed stays off the countdown; false when every life came back.
  static bool CreditSeconds(double seconds, float period);
};
