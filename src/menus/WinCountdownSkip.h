#pragma once

#include "platform/Behaviour.h"

// A tap while a won level spends its moves as bonus shots finishes the
// sequence at once: its frames run ahead undrawn, so the final score and
// stars are those that waiting would have given, and the won panel opens on
// them at once, without counting up.
class WinCountdownSkip : public platform::Behaviour {
 public:
  // Far more than any sequence takes (a minute at 60 frames a second).
  static constexpr int kMaxFramesAhead = 3600;

  // The win is under way and its panel not yet shown.
  static bool CountingDown();
  // The rest of the sequence at once, and the won panel without its count-up.
  static void SkipToResult();

  void Update() override;
};
