#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/AdSimulation.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

// One full-screen ad as the simulated SDKs present it.
struct TestAdShow {
  std::string network;
  std::string kind = "Interstitial";
  // A rewarded video counts down and may be skipped; others close at once.
  bool rewarded = false;
  float seconds = 5;
  // A splash goes away by itself after `seconds`; other ads wait for a tap.
  bool closesItself = false;
  // Headless only: how the video ends.
  SimulatedVideo outcome = SimulatedVideo::Watched;
  // The video was watched to its end (rewarded only).
  std::function<void()> onCompleted;
  // The ad went away; true when it was watched to the end (or not a video).
  std::function<void(bool completed)> onClosed;
};

// Counts a full-screen ad as on screen while it lives; game time stands
// still while any does. A splash, which goes by itself, does not count.
class AdOnScreenToken {
 public:
  explicit AdOnScreenToken(bool counts);
  ~AdOnScreenToken();
  AdOnScreenToken(const AdOnScreenToken&) = delete;
  AdOnScreenToken& operator=(const AdOnScreenToken&) = delete;

 private:
  bool counts_;
};

// The "Test ad" panel of our own art, drawn over the game in the window:
// the network's name, a close button, and for a rewarded video a countdown
// and a skip button. Undrawn (headless, or a picture run without test ads)
// the show ends a frame later, the way the simulation says.
class TestAdPanel : public platform::Behaviour {
 public:
  static void Present(TestAdShow show);
  // Panels on screen now (the window).
  static int showing();
  // Full-screen ads under way, drawn or not, shown and not yet closed; a
  // splash is not counted.
  static int onScreen();

  void Update() override;
  void OnDestroy() override;

  // Buttons.
  void Close();
  void Skip();

 private:
  void Build();
  void CountdownEnded();
  void Finish(bool completed);

  TestAdShow show_;
  float left_ = 0;
  bool completed_ = false;
  bool finished_ = false;
  platform::Ref<platform::Text> countdown_;
  platform::Ref<platform::GameObject> closeButton_;
  platform::Ref<platform::GameObject> skipButton_;
  std::unique_ptr<AdOnScreenToken> onScreen_;
};
