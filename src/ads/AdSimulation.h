#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdNetwork.h"

// How a simulated network answers a shown video.
enum class SimulatedVideo { Watched, Skipped, FailsToShow };

// What one simulated network does.
struct SimulatedNetwork {
  bool loadSucceeds = true;
  std::string failMessage = "No fill";
  // Seconds (unscaled) a load takes; at least one frame in any case.
  float loadSeconds = 0;
  // In the window the player decides; headless the video ends this way.
  SimulatedVideo video = SimulatedVideo::Watched;
  // Length of a drawn ad: the rewarded countdown, the splash's time on screen.
  float showSeconds = 5;
  // EngineAds only: whether the service reports itself supported.
  bool supported = true;
};

// The settings of the simulated ad SDKs, class-wide for the run. The app
// reads a file under the store's folder, then the --ads option; tests set
// the fields directly.
//
// A setting is NETWORK.KEY=VALUE; NETWORK is admob, startapp, engine or all:
//   load=ok|fail  message=TEXT  delay=SECONDS  video=watched|skipped|fails
//   seconds=SECONDS  supported=yes|no
// and the unit identifiers: admob.bannerId, admob.interstitialId,
// admob.rewardedId, engine.gameId (text values).
class AdSimulation {
 public:
  static constexpr const char* kFileName = "ads.conf";

  static SimulatedNetwork& Network(AdNetwork network);
  // The device reports no internet reachability (--offline).
  static inline bool offline = false;
  // Draw the test ads and banners (the window); off headless.
  static inline bool drawPanels = false;
  // Identifiers given by the settings; empty keeps the scene's own.
  static inline std::string bannerId, interstitialId, rewardedId, engineGameId;

  // Back to the defaults: every network fills at once and videos are watched.
  static void Reset();
  // Applies one setting; returns the reason when it is not understood.
  static std::string Apply(std::string_view setting);
  // Settings separated by commas (the --ads option); the first reason, or "".
  static std::string ApplyList(std::string_view list);
  // One setting a line, '#' starts a comment; an absent file is fine. Each
  // bad line is logged and skipped; returns how many were bad.
  static int ApplyFile(const std::filesystem::path& file);

 private:
  static std::string ApplyToNetwork(SimulatedNetwork& network, std::string_view key,
                                    std::string_view value);
};
