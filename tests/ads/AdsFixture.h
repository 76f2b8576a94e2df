#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdEvents.h"
#include "ads/AdSimulation.h"
#include "ads/AdmobScript.h"
#include "ads/AdsManager.h"
#include "ads/EngineAds.h"
#include "ads/RewardReceiver.h"
#include "ads/StartAppSdk.h"
#include "ads/TestAdPanel.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/headless/HeadlessBackend.h"
#include "scenes/ClassWideState.h"

// Counts the rewarded results that reach it, as the shop would.
struct RewardProbe : platform::Behaviour {
  int completed = 0;
  int failed = 0;
  int orphaned = 0;
  void Arm() {
    RewardReceiver::Record(
        *this, [this] { ++completed; }, [this] { ++failed; }, [this] { ++orphaned; });
  }
};

// The simulated ad SDKs back at their defaults, with no mediator or adapter
// alive (with every other class-wide value), and no quit asked for.
inline void ResetSimulatedAds() {
  ResetClassWideState();
  platform::Application::ResetQuit();
}

// An engine with the ad SDKs simulated from their defaults, the log caught.
class AdsFixture : public ::testing::Test {
 protected:
  AdsFixture() {
    ResetSimulatedAds();
    // The ad lines are development lines: on, so the tests can read them.
    platform::SetDebugLog(true);
    platform::SetLogSink([this](std::string_view line) { log.emplace_back(line); });
  }
  ~AdsFixture() override {
    platform::SetLogSink({});
    platform::SetDebugLog(false);
    ResetSimulatedAds();
  }

  static SimulatedNetwork& Network(AdNetwork network) { return AdSimulation::Network(network); }

  // The mediator woken and started, its first loads answered, the splash gone.
  AdsManager& StartMediator() {
    auto* ads = platform::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    Frames(3);
    if (StartAppSdk::splashesShown() > 0) FramesForAShow();
    return *ads;
  }
  RewardProbe& ArmedProbe() {
    auto* probe = platform::GameObject::Create("Shop")->AddComponent<RewardProbe>();
    probe->Arm();
    return *probe;
  }

  void Frames(int count) { engine.RunFrames(count); }
  // Long enough for any simulated show of the default length to end.
  void FramesForAShow() { Frames(6 * 60); }

  bool Logged(std::string_view line) const {
    return std::find(log.begin(), log.end(), line) != log.end();
  }
  int LoggedCount(std::string_view line) const {
    return static_cast<int>(std::count(log.begin(), log.end(), line));
  }

  std::vector<std::string> log;
  platform::HeadlessBackend backend;
  platform::Engine engine{backend};
};
