#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Behaviour.h"

// A house ad: a clickable picture of another of our games that opens its
// store page. A small banner that changes by itself, a full-screen promotion
// that goes away once pressed, or a picture picked afresh at each scene load.
class CompanyAds : public platform::Behaviour {
 public:
  bool AutoSmallAd = true;
  bool FullScreenAd = false;
  bool AdChangeOnNextSceneLoad = false;
  // Whether a press hides the promotion (forced on for a full-screen ad).
  bool IsAdCloseOnClick = false;
  // One sprite per promoted game, and its store link in the same order.
  std::vector<std::string> GameImages;
  std::vector<std::string> GameLinks;
  int GameIndex = 0;
  float AutoSmallOrFullAdDelay = 30;
  float delay = 0;

  // Seconds a pressed full-screen promotion stays away: the rest of the run.
  static constexpr float kHiddenAfterPress = 50000;

  void Start() override;
  void Update() override;
  bool CallMethod(std::string_view method) override;

  // The picture's button.
  void GoToStoreButton();
  void ShowAdButtonAgain();

 private:
  void Pick();
  void ShowPicture();
  void SetPressable(bool on);
};
