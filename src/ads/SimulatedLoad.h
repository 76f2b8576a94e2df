#pragma once

#include <functional>
#include <string>

#include "ads/AdNetwork.h"

// A load as the simulated network answers it, from a later frame: filled
// after the network's delay, or failed with its message (always failed when
// the device is offline).
void SimulatedLoad(AdNetwork network, std::function<void()> loaded,
                   std::function<void(const std::string& message)> failed);

inline constexpr const char* kOfflineMessage = "Network is unreachable";
