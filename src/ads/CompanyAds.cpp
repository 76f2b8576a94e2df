/*
 * Shows one of a list of pictures and opens the link at the same index when pressed. Start picks
 * at random, Update steps on in order for the small and full-screen kinds, and both set GameIndex,
 * which a press reads later. A press on a closing full-screen ad hides picture and button, and a
 * delayed call by name brings them back.
 */
#include "ads/CompanyAds.h"

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/NamedMethods.h"
#include "platform/Random.h"

void CompanyAds::Start() {
  if (FullScreenAd) IsAdCloseOnClick = true;
  if (AutoSmallAd || FullScreenAd) {
    delay = AutoSmallOrFullAdDelay;
    Pick();
  } else if (AdChangeOnNextSceneLoad) {
    IsAdCloseOnClick = false;
    Pick();
  }
}

void CompanyAds::Pick() {
  const int count = static_cast<int>(GameImages.size());
  GameIndex = count > 0 ? platform::Random::Range(0, count) : 0;
  // With no pictures the index rests at 0, which ShowPicture rejects.
  if (GameIndex >= count) GameIndex = 0;
  ShowPicture();
}

void CompanyAds::Update() {
  if (!AutoSmallAd && !FullScreenAd) return;
  // One fixed step per frame, so the change comes after a set number of frames.
  delay -= static_cast<float>(platform::Engine::kFixedDeltaTime);
  if (delay > 0) return;
  if (!GameImages.empty()) {
    // Three pictures run 0, 1, 2, 0.
    GameIndex = (GameIndex + 1) % static_cast<int>(GameImages.size());
    ShowPicture();
  }
  delay = AutoSmallOrFullAdDelay;
}

void CompanyAds::ShowPicture() {
  if (GameIndex < 0 || GameIndex >= static_cast<int>(GameImages.size())) return;
  if (auto* image = GetComponent<platform::Image>()) image->sprite = GameImages[GameIndex];
}

void CompanyAds::GoToStoreButton() {
  // The link list may be shorter than the pictures; an index past its end is logged instead.
  if (GameIndex >= 0 && GameIndex < static_cast<int>(GameLinks.size())) {
    platform::Application::OpenURL(GameLinks[GameIndex]);
  } else {
    platform::Log("CompanyAds: no store link for game " + std::to_string(GameIndex));
  }
  if (FullScreenAd && IsAdCloseOnClick) {
    SetPressable(false);
    // The string must match the entry in CallMethod.
    Invoke("ShowAdButtonAgain", kHiddenAfterPress);
  }
}

void CompanyAds::ShowAdButtonAgain() { SetPressable(true); }

// This component itself stays enabled, so Update keeps counting while the ad is hidden.
void CompanyAds::SetPressable(bool on) {
  if (auto* image = GetComponent<platform::Image>()) image->enabled = on;
  if (auto* button = GetComponent<platform::Button>()) button->enabled = on;
}

bool CompanyAds::CallMethod(std::string_view method) {
  static const platform::NamedMethods<CompanyAds> methods{
      {"ShowAdButtonAgain", &CompanyAds::ShowAdButtonAgain}};
  return methods.Call(*this, method);
}
