#pragma once

#include <cstdint>
#include <string>

// The user's consent as StartApp keeps it.
struct StartAppConsent {
  std::string kind;
  bool granted = false;
  int64_t timestamp = 0;  // milliseconds since 1970-01-01 UTC
};

// The simulated StartApp SDK's app-wide calls: the user's consent, the splash
// ad at start and the exit-ad flow on quitting.
class StartAppSdk {
 public:
  enum class SplashTheme { Deluxe, Classic, Gloomy, Ocean, Sky, Blaze, UserDefined };

  static void SetUserConsent(std::string kind, bool granted, int64_t timestamp);
  static const StartAppConsent& consent() { return consent_; }

  // The splash shows once its ad has loaded, within kSplashWaitSeconds.
  static void ShowSplash(SplashTheme theme);
  static constexpr double kSplashWaitSeconds = 3;
  static int splashesShown() { return splashes_; }
  static SplashTheme splashTheme() { return theme_; }

  // The back press handed to StartApp: an exit ad, then the app closes.
  // Without a network or an ad the app closes at once (a frame later).
  static void OnBackPressed();
  static bool exitFlowRunning() { return exitFlow_; }

  // Tests.
  static void Reset();

 private:
  static void PresentSplash(SplashTheme theme);
  static void ShowExitAd();

  static inline StartAppConsent consent_;
  static inline int splashes_ = 0;
  static inline SplashTheme theme_ = SplashTheme::Deluxe;
  static inline bool exitFlow_ = false;
};
