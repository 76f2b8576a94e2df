/*
 * Drives the lives countdown from a scene object and shows it on a text. The first update with a
 * life missing credits the time since the exit time; from then on frame time is taken off the
 * shared countdown. Being enabled or resumed clears startTimer, so the next update credits stored
 * time again before it ticks, and being disabled or paused brings the credit up to that moment.
 */
#include "progress/LIFESAddCounter.h"

#include <cassert>
#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Texts.h"
#include "progress/LivesValues.h"

using Lives = LivesValues;

void LIFESAddCounter::ResetTimer() { Lives::RestLifeTimer = TotalTimeForRestLife; }

void LIFESAddCounter::TimeCount(float tick) { LivesClock::Count(tick, TotalTimeForRestLife); }

bool LIFESAddCounter::CheckPassedTime() {
  return LivesClock::CreditPassedTime(TotalTimeForRestLife);
}

std::string LIFESAddCounter::DisplayText() {
  if (!LivesClock::BelowCap()) return platform::Texts::Get("lives.full");
  const float left = Lives::RestLifeTimer > 0 ? Lives::RestLifeTimer : 0;
  // Both parts round down: 899.5 seconds left show 14 minutes and 59 seconds.
  const int minutes = static_cast<int>(std::floor(left / 60));
  const int seconds = static_cast<int>(std::floor(left - minutes * 60.0f));
  return platform::Texts::Format("lives.countdown",
                                 {std::to_string(minutes), std::to_string(seconds)});
}

void LIFESAddCounter::ResetClassState() {
  lastTickFrame_ = -1;
  LivesClock::ResetClassState();
}

void LIFESAddCounter::Start() {
  if (!text) text = GetComponent<platform::Text>();
  assert(text && "the scene puts the countdown on a text");
}

void LIFESAddCounter::Update() {
  // CheckPassedTime changes lives and writes the store, so it comes last, reached only while no
  // countdown runs here and a life is missing.
  if (!startTimer && LivesClock::BelowCap() && CheckPassedTime()) startTimer = true;
  platform::Engine& engine = platform::Engine::Get();
  if (startTimer && engine.frameCount() != lastTickFrame_) {
    lastTickFrame_ = engine.frameCount();
    // Real time: a full-screen ad stops the game's time, not the lives' return.
    TimeCount(engine.unscaledDeltaTime());
    // Moves the exit time along with the ticks; otherwise the next credit for time away would
    // count these seconds twice.
    LivesClock::CreditedUpToNow();
  }
  ShowCountdown();
}

void LIFESAddCounter::ShowCountdown() {
  if (LivesClock::BelowCap()) text->enabled = true;
  text->SetText(DisplayText());
}

void LIFESAddCounter::OnEnable() { startTimer = false; }

// A level writes no exit time when it is left, and the map would count this
// counter's time again from the older one in the store.
void LIFESAddCounter::OnDisable() { LivesClock::CreditTimeAway(); }

void LIFESAddCounter::OnApplicationPause(bool paused) {
  if (paused) {
    LivesClock::CreditTimeAway();
  } else {
    startTimer = false;
  }
}
