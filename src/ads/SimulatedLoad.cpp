/*
 * Decides a load's outcome from the settings at the time of the call and posts the matching
 * callback.
 */
#include "ads/SimulatedLoad.h"

#include <utility>

#include "ads/AdEvents.h"
#include "ads/AdSimulation.h"

void SimulatedLoad(AdNetwork network, std::function<void()> loaded,
                   std::function<void(const std::string& message)> failed) {
  const SimulatedNetwork& settings = AdSimulation::Network(network);
  if (AdSimulation::offline) {
    // Being offline wins over the network's own settings and skips its load delay.
    AdEvents::Post([failed = std::move(failed)] { failed(kOfflineMessage); });
  } else if (!settings.loadSucceeds) {
    AdEvents::Post(
        [failed = std::move(failed), message = settings.failMessage] { failed(message); },
        settings.loadSeconds);
  } else {
    AdEvents::Post(std::move(loaded), settings.loadSeconds);
  }
}
