/*
 * Simulates a video-ad service that holds at most one loaded video. Initialize starts a load, a
 * load that fills sets ready_, Show spends that fill, and closing the ad starts the next load.
 * Results go back through AdEvents rather than straight from the call. Reset raises generation_,
 * which loads and shows begun earlier compare against before they touch this state.
 */
#include "ads/EngineAds.h"

#include <memory>
#include <utility>

#include "ads/AdEvents.h"
#include "ads/AdSimulation.h"
#include "ads/SimulatedLoad.h"
#include "ads/TestAdPanel.h"
#include "platform/Log.h"

namespace {
const SimulatedNetwork& Settings() { return AdSimulation::Network(AdNetwork::EngineAds); }
}  // namespace

bool EngineAds::isSupported() { return Settings().supported; }

void EngineAds::Initialize(std::string gameId, bool testMode) {
  if (!isSupported()) return;
  gameId_ = std::move(gameId);
  testMode_ = testMode;
  initialized_ = true;
  Load();
}

void EngineAds::Load() {
  // Copied now and compared on arrival: after Reset moves generation_ from 0 to 1, a load started
  // under 0 no longer sets ready_.
  const int generation = generation_;
  SimulatedLoad(
      AdNetwork::EngineAds,
      [generation] {
        if (generation == generation_) ready_ = true;
      },
      [generation](const std::string& message) {
        if (generation == generation_) platform::LogDebug("EngineAds: no video loaded: " + message);
      });
}

bool EngineAds::IsReady(std::string_view /*placementId*/) {
  return initialized_ && ready_ && !AdSimulation::offline;
}

void EngineAds::Show(std::string_view placementId, Video video,
                     std::function<void(ShowResult)> resultCallback) {
  auto report = [callback = std::move(resultCallback)](ShowResult result) {
    AdEvents::Post([callback, result] {
      if (callback) callback(result);
    });
  };
  if (!IsReady(placementId) || Settings().video == SimulatedVideo::FailsToShow) {
    report(ShowResult::Failed);
    return;
  }
  // Spent before the panel appears, so a second Show during this ad reports Failed.
  ready_ = false;
  TestAdShow show;
  show.network = "EngineAds";
  show.rewarded = video == Video::Rewarded;
  show.kind = show.rewarded ? "Rewarded video" : "Video";
  show.seconds = Settings().showSeconds;
  show.outcome = Settings().video;
  // Shared by both handlers: a rewarded video watched to its end reports Finished from
  // onCompleted, and the later onClosed then stays silent. A plain video reports only from
  // onClosed.
  auto finished = std::make_shared<bool>(false);
  show.onCompleted = [report, finished] {
    *finished = true;
    report(ShowResult::Finished);
  };
  show.onClosed = [report, finished, generation = generation_](bool completed) {
    if (!*finished) report(completed ? ShowResult::Finished : ShowResult::Skipped);
    if (generation == generation_) Load();
  };
  TestAdPanel::Present(std::move(show));
}

void EngineAds::Reset() {
  initialized_ = false;
  ready_ = false;
  testMode_ = false;
  gameId_.clear();
  ++generation_;
}
