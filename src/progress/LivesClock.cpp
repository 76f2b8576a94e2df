#include "progress/LivesClock.h"

#include <string>

#include "platform/Log.h"
#include "platform/Prefs.h"
#include "progress/LivesValues.h"

using platform::Clock;
using Lives = LivesValues;

namespace {

constexpr float kLifeDueBelow = 1;

std::string NowAsText() { return Clock::Format(Clock::Now()); }

// The lives change in memory only: the countdown and exit time that go with
// them are stored in the same commit (StoreCountdown), or a kill between two
// saves would credit the same period again at the next start.
void GiveLife() {
  if (Lives::Lifes < Lives::CapOfLife) ++Lives::Lifes;
}

void RefillLives() {
  Lives::Lifes = Lives::CapOfLife;
  Lives::RestLifeTimer = 0;
}

}  // namespace

bool LivesClock::BelowCap() { return Lives::Lifes < Lives::CapOfLife; }

void LivesClock::CreditedUpToNow() {
  creditedAt_ = Clock::Now();
  Lives::DateOfExit = Clock::Format(*creditedAt_);
}

void LivesClock::StoreCountdown() {
  platform::Prefs::SetInt(Lives::LivesKeys::Lifes, Lives::Lifes);
  platform::Prefs::SetFloat(Lives::LivesKeys::RestLifeTimer, Lives::RestLifeTimer);
  platform::Prefs::SetString(Lives::LivesKeys::DateOfExit, Lives::DateOfExit);
  platform::Prefs::Save();
}

void LivesClock::Count(float tick, float period) {
  if (Lives::RestLifeTimer <= 0) Lives::RestLifeTimer = period;
  Lives::RestLifeTimer -= tick;
  // Due at one second left, not zero: the label never shows 00:00.
  if (Lives::RestLifeTimer <= kLifeDueBelow && BelowCap()) {
    GiveLife();
    Lives::RestLifeTimer = period;
    CreditedUpToNow();
    StoreCountdown();
  }
}

double LivesClock::SecondsSinceExit() {
  const std::string zeroDate = Clock::Format(platform::DateTime{});
  if (Lives::DateOfExit.empty() || Lives::DateOfExit == zeroDate) {
    Lives::DateOfExit = NowAsText();
  }
  const bool exactlyKnown = creditedAt_ && Lives::DateOfExit == Clock::Format(*creditedAt_);
  const auto exit = exactlyKnown ? creditedAt_ : Clock::Parse(Lives::DateOfExit);
  if (!exit) {
    platform::Log("LIFESAddCounter: unreadable exit time \"" + Lives::DateOfExit +
                  "\", counting from now");
    Lives::DateOfExit = NowAsText();
    return 0;
  }
  // A clock set back (by hand, or an hour of daylight saving) must neither
  // lengthen the countdown nor take a life.
  const double elapsed = Clock::SecondsBetween(*exit, Clock::Now());
  return elapsed > 0 ? elapsed : 0;
}

bool LivesClock::CreditPassedTime(float period) {
  const double elapsed = SecondsSinceExit();
  CreditedUpToNow();
  const bool counting = CreditSeconds(elapsed, period);
  StoreCountdown();
  return counting;
}

bool LivesClock::CreditSeconds(double seconds, float period) {
  if (Lives::RestLifeTimer <= 0) Lives::RestLifeTimer = period;
  double left = Lives::RestLifeTimer - seconds;
  while (left <= kLifeDueBelow && BelowCap()) {
    GiveLife();
    left += period;
  }
  if (!BelowCap()) {
    RefillLives();
    return false;
  }
  Lives::RestLifeTimer = static_cast<float>(left);
  return true;
}

void LivesClock::CreditTimeAway() {
  const double elapsed = SecondsSinceExit();
  CreditedUpToNow();
  // Full lives have nothing to come back, and no time passed leaves a
  // stopped countdown stopped.
  const bool credited = BelowCap() && elapsed > 0;
  if (credited) CreditSeconds(elapsed, kSecondsPerLife);
  if (credited || Lives::RestLifeTimer > 0) {
    StoreCountdown();
    return;
  }
  // A stopped countdown keeps the stored one; the exit time moves on.
  platform::Prefs::SetString(Lives::LivesKeys::DateOfExit, Lives::DateOfExit);
  platform::Prefs::Save();
}

void LivesClock::ResetClassState() { creditedAt_.reset(); }
