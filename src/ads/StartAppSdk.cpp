/*
 * Keeps StartApp's app-wide state and turns two requests into test ads. Both the splash and the
 * exit ad start a simulated load and put up their panel only if it fills. A failed splash load is
 * just logged, while a failed exit load closes the app, as does closing the exit ad.
 */
#include "ads/StartAppSdk.h"

#include <string>
#include <utility>

#include "ads/AdEvents.h"
#include "ads/AdSimulation.h"
#include "ads/SimulatedLoad.h"
#include "ads/TestAdPanel.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace {

const char* ThemeName(StartAppSdk::SplashTheme theme) {
  using enum StartAppSdk::SplashTheme;
  switch (theme) {
    case Deluxe:
      return "Deluxe";
    case Classic:
      return "Classic";
    case Gloomy:
      return "Gloomy";
    case Ocean:
      return "Ocean";
    case Sky:
      return "Sky";
    case Blaze:
      return "Blaze";
    case UserDefined:
      return "UserDefined";
  }
  return "";
}

const SimulatedNetwork& Settings() { return AdSimulation::Network(AdNetwork::StartApp); }

}  // namespace

void StartAppSdk::SetUserConsent(std::string kind, bool granted, int64_t timestamp) {
  consent_ = {std::move(kind), granted, timestamp};
}

// No ad is put up when none can load (offline, no fill), nor one that comes so
// late that it would cover a game already under way.
void StartAppSdk::ShowSplash(SplashTheme theme) {
  // Kept at the request, so splashTheme() changes even when no splash appears; splashes_ counts
  // only those presented.
  theme_ = theme;
  const double askedAt = platform::Engine::Get().unscaledTime();
  SimulatedLoad(
      AdNetwork::StartApp,
      [theme, askedAt] {
        // A splash asked for at 2.0 that loads at 4.5 has waited 2.5 seconds and shows; one that
        // loads at 5.5 has waited 3.5 and is dropped. A wait of exactly 3 still shows.
        if (platform::Engine::Get().unscaledTime() - askedAt <= kSplashWaitSeconds) {
          PresentSplash(theme);
        } else {
          platform::LogDebug("StartApp splash: loaded too late, not shown");
        }
      },
      [](const std::string& message) { platform::LogDebug("StartApp splash: no ad: " + message); });
}

void StartAppSdk::PresentSplash(SplashTheme theme) {
  ++splashes_;
  TestAdShow show;
  show.network = "StartApp";
  show.kind = std::string("Splash, theme ") + ThemeName(theme);
  show.closesItself = true;
  show.seconds = Settings().showSeconds;
  TestAdPanel::Present(std::move(show));
}

void StartAppSdk::OnBackPressed() {
  // A second back press during the flow is ignored, or two exit ads could load and show. The flag
  // stays set until Reset.
  if (exitFlow_) return;
  exitFlow_ = true;
  SimulatedLoad(
      AdNetwork::StartApp, [] { ShowExitAd(); },
      [](const std::string&) { platform::Application::Quit(); });
}

void StartAppSdk::ShowExitAd() {
  TestAdShow show;
  show.network = "StartApp";
  show.kind = "Exit ad";
  show.seconds = Settings().showSeconds;
  show.onClosed = [](bool) { platform::Application::Quit(); };
  TestAdPanel::Present(std::move(show));
}

void StartAppSdk::Reset() {
  consent_ = {};
  splashes_ = 0;
  theme_ = SplashTheme::Deluxe;
  exitFlow_ = false;
}
