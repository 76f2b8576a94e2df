#pragma once

#include <string>
#include <string_view>

// The player's lives and the countdown to the next one, as the progress store
// keeps them: the store (InitScript) fills them at start and the lives' clock
// (LivesClock) brings lives back over time.
struct LivesValues {
  static constexpr int kDefaultCapOfLife = 5;

  static inline int Lifes = 0;
  static inline int CapOfLife = kDefaultCapOfLife;
  // Seconds until the next life comes back; 0 or less: no countdown running.
  static inline float RestLifeTimer = 0;
  // When the app was last left, as platform::Clock::Format text; "" if never.
  static inline std::string DateOfExit;

  // Their keys in the store.
  struct LivesKeys {
    static constexpr std::string_view Lifes = "Lifes";
    static constexpr std::string_view RestLifeTimer = "RestLifeTimer";
    static constexpr std::string_view DateOfExit = "DateOfExit";
  };
};
