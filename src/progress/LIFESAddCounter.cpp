#include "progress/LIFESAddCounter.h"

#include <cassert>
#include <cmath>
#include <string>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Texts.h"
#include "progress/InitScript.h"

using InitScriptName::InitScript;
using platform::Clock;

namespace {

constexpr float kLifeDueBelow = 1;

bool LivesBelowCap() { return InitScript::Lifes < InitScript::CapOfLife; }

std::string NowAsText() { return Clock::Format(Clock::Now()); }

// The lives change in memory only: the countdown and exit time that go with
// them are stored in the same commit (StoreCountdown), or a kill between two
// saves would credit the same period again at the next start.
void GiveLife() {
  if (InitScript::Lifes < InitScript::CapOfLife) ++InitScript::Lifes;
}

void RefillLives() {
  InitScript::Lifes = InitScript::CapOfLife;
  InitScript::RestLifeTimer = 0;
}

}  // namespace

// Time once credited is never credited again: the exit time the next counter
// counts from moves up to now.
void LIFESAddCounter::CreditedUpToNow() {
  creditedAt_ = Clock::Now();
  InitScript::DateOfExit = Clock::Format(*creditedAt_);
}

void LIFESAddCounter::StoreCountdown() {
  platform::Prefs::SetInt(InitScript::Keys::Lifes, InitScript::Lifes);
  platform::Prefs::SetFloat(InitScript::Keys::RestLifeTimer, InitScript::RestLifeTimer);
  platform::Prefs::SetString(InitScript::Keys::DateOfExit, InitScript::DateOfExit);
  platform::Prefs::Save();
}

void LIFESAddCounter::ResetTimer() { InitScript::RestLifeTimer = TotalTimeForRestLife; }

void LIFESAddCounter::TimeCount(float tick) {
  if (InitScript::RestLifeTimer <= 0) ResetTimer();
  InitScript::RestLifeTimer -= tick;
  // Due at one second left, not zero: the label never shows 00:00.
  if (InitScript::RestLifeTimer <= kLifeDueBelow && LivesBelowCap()) {
    GiveLife();
    ResetTimer();
    CreditedUpToNow();
    StoreCountdown();
  }
}

double LIFESAddCounter::SecondsSinceExit() {
  const std::string zeroDate = Clock::Format(platform::DateTime{});
  if (InitScript::DateOfExit.empty() || InitScript::DateOfExit == zeroDate) {
    InitScript::DateOfExit = NowAsText();
  }
  const bool exactlyKnown = creditedAt_ && InitScript::DateOfExit == Clock::Format(*creditedAt_);
  const auto exit = exactlyKnown ? creditedAt_ : Clock::Parse(InitScript::DateOfExit);
  if (!exit) {
    platform::Log("LIFESAddCounter: unreadable exit time \"" + InitScript::DateOfExit +
                  "\", counting from now");
    InitScript::DateOfExit = NowAsText();
    return 0;
  }
  // A clock set back (by hand, or an hour of daylight saving) must neither
  // lengthen the countdown nor take a life.
  const double elapsed = Clock::SecondsBetween(*exit, Clock::Now());
  return elapsed > 0 ? elapsed : 0;
}

bool LIFESAddCounter::CheckPassedTime() {
  const double elapsed = SecondsSinceExit();
  CreditedUpToNow();
  const bool counting = CreditSeconds(elapsed, TotalTimeForRestLife);
  StoreCountdown();
  return counting;
}

bool LIFESAddCounter::CreditSeconds(double seconds, float period) {
  if (InitScript::RestLifeTimer <= 0) InitScript::RestLifeTimer = period;
  double left = InitScript::RestLifeTimer - seconds;
  while (left <= kLifeDueBelow && LivesBelowCap()) {
    GiveLife();
    left += period;
  }
  if (!LivesBelowCap()) {
    RefillLives();
    return false;
  }
  InitScript::RestLifeTimer = static_cast<float>(left);
  return true;
}

void LIFESAddCounter::CreditTimeAway() {
  const double elapsed = SecondsSinceExit();
  CreditedUpToNow();
  // Full lives have nothing to come back, and no time passed leaves a
  // stopped countdown stopped.
  const bool credited = LivesBelowCap() && elapsed > 0;
  if (credited) CreditSeconds(elapsed, kSecondsPerLife);
  if (credited || InitScript::RestLifeTimer > 0) {
    StoreCountdown();
    return;
  }
  // A stopped countdown keeps the stored one; the exit time moves on.
  platform::Prefs::SetString(InitScript::Keys::DateOfExit, InitScript::DateOfExit);
  platform::Prefs::Save();
}

std::string LIFESAddCounter::DisplayText() {
  if (!LivesBelowCap()) return platform::Texts::Get("lives.full");
  const float left = InitScript::RestLifeTimer > 0 ? InitScript::RestLifeTimer : 0;
  const int minutes = static_cast<int>(std::floor(left / 60));
  const int seconds = static_cast<int>(std::floor(left - minutes * 60.0f));
  return platform::Texts::Format("lives.countdown",
                                 {std::to_string(minutes), std::to_string(seconds)});
}

void LIFESAddCounter::ResetClassState() {
  lastTickFrame_ = -1;
  creditedAt_.reset();
}

void LIFESAddCounter::Start() {
  if (!text) text = GetComponent<platform::Text>();
  assert(text && "the scene puts the countdown on a text");
}

void LIFESAddCounter::Update() {
  if (!startTimer && LivesBelowCap() && CheckPassedTime()) startTimer = true;
  platform::Engine& engine = platform::Engine::Get();
  if (startTimer && engine.frameCount() != lastTickFrame_) {
    lastTickFrame_ = engine.frameCount();
    // Real time: a full-screen ad stops the game's time, not the lives' return.
    TimeCount(engine.unscaledDeltaTime());
    CreditedUpToNow();
  }
  ShowCountdown();
}

void LIFESAddCounter::ShowCountdown() {
  if (LivesBelowCap()) text->enabled = true;
  text->SetText(DisplayText());
}

void LIFESAddCounter::OnEnable() { startTimer = false; }

// A level writes no exit time when it is left, and the map would count this
// counter's time again from the older one in the store.
void LIFESAddCounter::OnDisable() { CreditTimeAway(); }

void LIFESAddCounter::OnApplicationPause(bool paused) {
  if (paused) {
    CreditTimeAway();
  } else {
    startTimer = false;
  }
}
