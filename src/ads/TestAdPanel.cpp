/*
 * Shows a full-screen ad either as a drawn panel or, with drawing off, as posted events. A drawn
 * panel builds its widgets, runs its clock in Update and ends through Finish, whether a button,
 * the back key or the clock closed it. AdOnScreenToken counts ads in both forms: the first one
 * counted stops game time and the last one gone restarts it.
 */
#include "ads/TestAdPanel.h"

#include <cmath>
#include <memory>
#include <utility>

#include "ads/AdEvents.h"
#include "ads/AdUi.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "vocabulary/ObjectNames.h"

using platform::Color;
using platform::GameObject;
using platform::Vec2;

namespace {

// Above the test banner, whose overlay uses 900.
constexpr int kOverlayOrder = 1000;
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kCardSize{600, 900};
constexpr Vec2 kCloseSize{96, 96};
constexpr Vec2 kClosePosition{260, 410};
constexpr Vec2 kSkipSize{240, 94};
constexpr Vec2 kSkipPosition{0, -330};
constexpr Color kDimmer{0.05f, 0.02f, 0.12f, 0.85f};
constexpr Color kWhite = Color::White();
constexpr Color kInk{0.24f, 0.10f, 0.45f, 1};
constexpr Color kGold{1, 0.85f, 0.35f, 1};

// Drawn panels only, splashes included; adsOnScreen also counts undrawn ads but leaves splashes
// out.
int panelsShowing = 0;
int adsOnScreen = 0;

std::string CountdownText(float left) {
  // Rounded up: 4.2 seconds left reads 5, and 0 is not shown while time remains.
  return "Reward in " + std::to_string(static_cast<int>(std::ceil(left)));
}

// Nobody can see an undrawn ad, nor close it: it ends as the events of the
// next frame, as scripted, so it never keeps the back key from the game.
void PresentHeadless(TestAdShow show) {
  // A plain ad counts as watched whatever its outcome; a rewarded one only when the outcome is
  // Watched.
  const bool watched = !show.rewarded || show.outcome == SimulatedVideo::Watched;
  if (show.rewarded && watched && show.onCompleted) AdEvents::Post(show.onCompleted);
  // The token is created at once, so the ad counts as on screen until this event runs. The shared
  // pointer keeps the lambda copyable, which the token itself is not.
  AdEvents::Post([closed = std::move(show.onClosed), watched,
                  showing = std::make_shared<AdOnScreenToken>(!show.closesItself)]() mutable {
    // Released before the handler, which thus finds game time running again if no other counted ad
    // remains.
    showing.reset();
    if (closed) closed(watched);
  });
}

}  // namespace

void TestAdPanel::Present(TestAdShow show) {
  if (!AdSimulation::drawPanels) {
    PresentHeadless(std::move(show));
    return;
  }
  GameObject* overlay = AdUi::CreateOverlay(std::string(object_names::kTestAd), kOverlayOrder);
  auto* panel = overlay->AddComponent<TestAdPanel>();
  // Build reads show_, so the show has to be moved in first.
  panel->show_ = std::move(show);
  panel->Build();
}

int TestAdPanel::showing() { return panelsShowing; }

int TestAdPanel::onScreen() { return adsOnScreen; }

namespace {

// On a phone a full-screen ad is an activity over the game's, which stops
// until it returns: game time stands still under the ad (routines, tweens,
// physics, a panel's count-up), unscaled time and the ad's own clock run on.
float timeScaleUnderTheAds = 1;

void StopGameTime() {
  if (!platform::Engine::Exists()) return;
  timeScaleUnderTheAds = platform::Engine::Get().timeScale();
  platform::Engine::Get().SetTimeScale(0);
}

void RestartGameTime() {
  if (platform::Engine::Exists()) platform::Engine::Get().SetTimeScale(timeScaleUnderTheAds);
}

}  // namespace

AdOnScreenToken::AdOnScreenToken(bool counts) : counts_(counts) {
  // Only the step from 0 to 1 saves the time scale. If a second, overlapping ad saved it too, it
  // would store the 0 set by the first, and the game would stay frozen after both had closed.
  if (counts_ && adsOnScreen++ == 0) StopGameTime();
}

AdOnScreenToken::~AdOnScreenToken() {
  if (counts_ && --adsOnScreen == 0) RestartGameTime();
}

void TestAdPanel::Build() {
  ++panelsShowing;
  onScreen_ = std::make_unique<AdOnScreenToken>(!show_.closesItself);
  left_ = show_.seconds;
  GameObject& root = gameObject();
  // The dimmer takes every press so nothing under the ad reacts.
  platform::Image* dimmer = AdUi::CreateImage("Dimmer", root, "", kCentre, {}, {720, 1600});
  dimmer->color = kDimmer;
  GameObject& card =
      AdUi::CreateImage("Card", root, "ad_test_card", kCentre, {}, kCardSize)->gameObject();
  AdUi::CreateLabel(*AdUi::CreateRect("Title", card, kCentre, {0, 330}, {500, 80}), "Test ad", 64,
                    kGold);
  AdUi::CreateLabel(*AdUi::CreateRect("Network", card, kCentre, {0, 60}, {440, 80}), show_.network,
                    60, kInk);
  AdUi::CreateLabel(*AdUi::CreateRect("Kind", card, kCentre, {0, -55}, {500, 50}), show_.kind, 34,
                    kWhite);
  closeButton_ = &AdUi::CreateButton("Close", card, "ad_button_close", kCentre, kClosePosition,
                                     kCloseSize, [this] { Close(); })
                      ->gameObject();
  // Without a reward the close button works from the start, and countdown_ and skipButton_ stay
  // empty.
  if (!show_.rewarded) {
    AdUi::CreateLabel(*AdUi::CreateRect("Hint", card, kCentre, {0, -150}, {380, 100}),
                      show_.closesItself ? "Closes by itself" : "Tap X to close", 36, kWhite);
    return;
  }
  countdown_ =
      AdUi::CreateLabel(*AdUi::CreateRect("Countdown", card, kCentre, {0, -150}, {380, 100}),
                        CountdownText(left_), 44, kWhite);
  GameObject& skip =
      AdUi::CreateButton("Skip", card, "button_plain", kCentre, kSkipPosition, kSkipSize, [this] {
        Skip();
      })->gameObject();
  AdUi::CreateLabel(skip, "Skip", 40, kWhite);
  skipButton_ = &skip;
  // Hidden until the countdown ends, which leaves Skip as the only button out of an unfinished
  // rewarded video.
  closeButton_->SetActive(false);
}

void TestAdPanel::Update() {
  // The back key leaves the ad as its buttons would: a video unwatched is skipped.
  if (!finished_ && platform::Input::BackPressed()) {
    if (completed_ || !show_.rewarded) {
      Close();
    } else {
      Skip();
    }
    return;
  }
  // A plain ad waits for a press, and so does a reward already earned, so neither runs the clock;
  // a splash and an unfinished rewarded video do.
  if (finished_ || completed_ || (!show_.rewarded && !show_.closesItself)) return;
  // Unscaled, because a counted ad has set the time scale to 0 and scaled time would never end the
  // countdown.
  left_ -= platform::Engine::Get().unscaledDeltaTime();
  if (!show_.rewarded) {
    if (left_ <= 0) Close();
    return;
  }
  if (left_ > 0) {
    if (countdown_) countdown_->SetText(CountdownText(left_));
    return;
  }
  CountdownEnded();
}

void TestAdPanel::CountdownEnded() {
  completed_ = true;
  if (countdown_) countdown_->SetText("Reward earned!");
  if (skipButton_) skipButton_->SetActive(false);
  if (closeButton_) closeButton_->SetActive(true);
  // Called while the panel is still up, so the reward does not wait for the close; completed_, set
  // above, makes the later Close report true.
  if (show_.onCompleted) show_.onCompleted();
}

void TestAdPanel::Close() { Finish(completed_ || !show_.rewarded); }

void TestAdPanel::Skip() { Finish(false); }

void TestAdPanel::Finish(bool completed) {
  // Keeps onClosed to one call even if a button press and the back key both arrive before the
  // panel is gone.
  if (finished_) return;
  finished_ = true;
  if (show_.onClosed) show_.onClosed(completed);
  platform::Destroy(&gameObject());
}

void TestAdPanel::OnDestroy() {
  --panelsShowing;
  // Game time restarts here, after onClosed has run, provided this was the last counted ad.
  onScreen_.reset();
}
