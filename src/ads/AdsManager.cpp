/*
 * Chooses which ad network answers each of the game's ad requests and keeps one manager alive
 * across scenes. Awake claims the shared instance and connects the interstitial requests; Start
 * then settles the identifiers and starts the networks. Each show method records its name, and the
 * combined ones try networks in a fixed order, holding back while another ad is up or a rewarded
 * video is loading. Results of EngineAds rewarded videos go to RewardReceiver. Update drives the
 * StartApp rewarded video and closes the app when a requested exit ad does not appear.
 */
#include "ads/AdsManager.h"

#include <cmath>
#include <cstdint>

#include "ads/AdSimulation.h"
#include "ads/RewardReceiver.h"
#include "ads/StartAppSdk.h"
#include "ads/TestAdPanel.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "play/InterstitialRequest.h"

using platform::LogDebug;

namespace {

int64_t UtcMillisecondsSince1970() {
  const double seconds =
      platform::Clock::SecondsBetween(platform::DateTime{1970, 1, 1}, platform::Clock::UtcNow());
  // Rounded rather than cut off, so 1.9996 seconds gives 2000 and not 1999.
  return static_cast<int64_t>(std::llround(seconds * 1000));
}

}  // namespace

// --- Instance and start-up ---

AdsManager* AdsManager::Instance() {
  // Callers may ask before Awake has run, so a manager is looked up in the scene and claimed here.
  // Its own Awake then finds itself as the instance and still connects the requests. Null comes
  // back when there is no engine or no manager.
  if (_instance) return _instance.get();
  if (!platform::Engine::Exists()) return nullptr;
  auto found = platform::Engine::Get().FindObjectsOfType<AdsManager>();
  if (found.empty()) return nullptr;
  _instance = found.front();
  platform::DontDestroyOnLoad(&_instance->gameObject());
  return _instance.get();
}

void AdsManager::Awake() {
  if (!_instance) {
    _instance = this;
    platform::DontDestroyOnLoad(&gameObject());
  } else if (_instance != this) {
    // A later scene brought its own mediator: the first one stays.
    platform::Destroy(&gameObject());
    // Leaving here keeps a duplicate from connecting the interstitial requests again.
    return;
  }
  // The handlers look up the instance when they are called instead of capturing `this`, so they do
  // nothing once the manager is gone.
  InterstitialRequest::Connect(
      [] {
        if (_instance) _instance->ShowInterstitialOrEngineAd();
      },
      [] {
        if (_instance) _instance->ShowEngineOrInterstitialAd();
      });
}

void AdsManager::Start() {
  // A duplicate is on its way out and starts nothing.
  if (_instance != this) return;
  StartStartApp();
  StartAppSdk::ShowSplash(StartAppSdk::SplashTheme::Blaze);
  // The order matters: identifiers from the settings replace the scene's, the test flag below then
  // overrides the three AdMob ones, and only after that are they handed to the SDKs. A game id
  // from the settings is untouched by the test flag.
  UseSettingsIdentifiers();
  if (IsAdmobTestAds) {
    bannerId = AdmobScript::kSampleBannerId;
    interstitialId = AdmobScript::kSampleInterstitialId;
    admobRewardedVideoId = AdmobScript::kSampleRewardedId;
  }
  admob = AdmobScript::Instance();
  admob->InitializeAdmob(bannerId, interstitialId, admobRewardedVideoId, bannerSizePos);
  if (EngineAds::isSupported()) EngineAds::Initialize(EngineGameId, IsEngineTestAds);
}

void AdsManager::StartStartApp() {
  StartAppSdk::SetUserConsent("pas", true, UtcMillisecondsSince1970());
  StartAppAllAds = StartAppAd::Create();
  using enum StartAppAd::AdType;
  for (StartAppAd::AdType kind : {Automatic, FullScreen, OfferWall, Rewarded, Video}) {
    StartAppAllAds->LoadAd(kind);
  }
}

void AdsManager::UseSettingsIdentifiers() {
  if (!AdSimulation::bannerId.empty()) bannerId = AdSimulation::bannerId;
  if (!AdSimulation::interstitialId.empty()) interstitialId = AdSimulation::interstitialId;
  if (!AdSimulation::rewardedId.empty()) admobRewardedVideoId = AdSimulation::rewardedId;
  if (!AdSimulation::engineGameId.empty()) EngineGameId = AdSimulation::engineGameId;
}

void AdsManager::OnDestroy() {
  // A duplicate destroyed by Awake also comes through here and must neither clear the surviving
  // instance nor disconnect its requests.
  if (_instance != this) return;
  _instance = nullptr;
  InterstitialRequest::Disconnect();
}

void AdsManager::Record(std::string_view request) {
  // The oldest entry makes room, so the list holds the latest requests in the order they were
  // made.
  if (requests.size() >= kKeptRequests) requests.erase(requests.begin());
  requests.emplace_back(request);
}

// --- Interstitials ---

// One full-screen ad at a time: a close right after a gem pack's request
// must not put an interstitial over its video.
bool AdsManager::AdOnScreen() { return TestAdPanel::onScreen() > 0; }

// Wider than AdOnScreen: a panel that is showing or a StartApp rewarded video still loading counts
// as well.
bool AdsManager::AdHasTheBackKey() {
  return AdOnScreen() || TestAdPanel::showing() > 0 || RewardedVideoLoading();
}

bool AdsManager::RewardedVideoLoading() {
  return _instance && _instance->startAppRewarded_.loading();
}

void AdsManager::ShowInterstitialOrEngineAd() {
  // Recorded before the checks, so a request that is turned away is in the list too. Methods
  // called from here record themselves as well: falling through to ShowEngineAd leaves two entries
  // for one request.
  Record("ShowInterstitialOrEngineAd");
  if (AdOnScreen() || RewardedVideoLoading()) return;
  if (admob && admob->IsInterstitialLoaded()) {
    admob->ShowInterstitial();
  } else if (EngineAds::IsReady()) {
    ShowEngineAd();
  }
}

void AdsManager::ShowEngineOrInterstitialAd() {
  Record("ShowEngineOrInterstitialAd");
  if (AdOnScreen() || RewardedVideoLoading()) return;
  // The reverse preference of ShowInterstitialOrEngineAd. The fallback does not ask whether the
  // AdMob ad is loaded but leaves that to the adapter.
  if (EngineAds::IsReady()) {
    ShowEngineAd();
  } else {
    ShowInterstitialAd();
  }
}

void AdsManager::ShowInterstitialAd() {
  Record("ShowInterstitialAd");
  if (admob) {
    admob->ShowInterstitial();
  } else {
    LogDebug("Interstitial is not ready yet");
  }
}

void AdsManager::ShowEngineAd() {
  Record("ShowEngineAd");
  EngineAds::Show(placementId, EngineAds::Video::Plain, &AdsManager::HandleShowResult);
}

namespace {

// Both result handlers log through here, so the reward wording also appears for a plain video.
// Calls to the receiver are made in HandleShowRewardedResult.
void LogEngineResult(EngineAds::ShowResult result) {
  switch (result) {
    case EngineAds::ShowResult::Failed:
      LogDebug("Video failed to show");
      break;
    case EngineAds::ShowResult::Skipped:
      LogDebug("Video was skipped - Do NOT reward the player");
      break;
    case EngineAds::ShowResult::Finished:
      LogDebug("Video completed - Offer a reward to the player");
      break;
  }
}

}  // namespace

void AdsManager::HandleShowResult(EngineAds::ShowResult result) { LogEngineResult(result); }

void AdsManager::HandleShowRewardedResult(EngineAds::ShowResult result) {
  // A skipped video is only logged: it calls neither Fail nor Complete.
  LogEngineResult(result);
  if (result == EngineAds::ShowResult::Failed) RewardReceiver::Fail();
  if (result == EngineAds::ShowResult::Finished) RewardReceiver::Complete();
}

void AdsManager::ShowStartAppInterstitial() {
  Record("ShowStartAppInterstitial");
  // The member keeps the ad alive while it loads, since this method returns long before the events
  // arrive. Each call replaces the ad of the call before.
  startAppInterstitial_ = StartAppAd::Create();
  StartAppAd& ad = *startAppInterstitial_;
  // The ad shows itself as soon as it has arrived. It is captured by reference because it holds
  // this handler itself; an owning pointer in here would keep the ad alive through its own
  // handler.
  ad.OnReceiveAd = [&ad] {
    if (ad.IsReady()) ad.ShowAd("myTag");
  };
  ad.OnAdShown = [] { LogDebug("StartApp ad shown"); };
  ad.OnFailedToReceiveAd = [](const std::string& message) {
    LogDebug("StartApp ad failed to load: " + message);
  };
  ad.OnAdHidden = [] { LogDebug("StartApp ad closed"); };
  ad.OnAdClicked = [] { LogDebug("StartApp ad clicked"); };
  ad.OnVideoCompleted = [] { LogDebug("StartApp video completed"); };
  // Loading starts last, when all the handlers are in place, so no event is missed.
  ad.LoadAd(StartAppAd::AdType::Automatic);
}

// --- Rewarded videos ---

bool AdsManager::AdmobRewardedLoaded() const {
  return admob && admob->IsAdmobRewardedVideoLoaded();
}

bool AdsManager::StartAppRewardedReady() const {
  return StartAppAllAds && StartAppAllAds->IsReady();
}

// `order` names the networks by their first letter: E EngineAds, A AdMob, S StartApp.
bool AdsManager::ShowFirstReadyRewarded(const char* order) {
  if (RewardedVideoLoading()) {
    LogDebug("A video is on its way already; no second one");
    return true;
  }
  for (const char* network = order; *network; ++network) {
    if (*network == 'E' && EngineAds::IsReady()) {
      ShowEngineRewardedAd();
      return true;
    }
    if (*network == 'A' && AdmobRewardedLoaded()) {
      ShowAdmobRewardedVideoAd();
      return true;
    }
    if (*network == 'S' && StartAppRewardedReady()) {
      ShowStartAppRewardedVideo();
      return true;
    }
  }
  LogDebug(" Rewarded Ad is not Loaded. ");
  return false;
}

void AdsManager::ShowEngineRewardedOrAdmobRewardedOrStartAppRewarded() {
  Record("ShowEngineRewardedOrAdmobRewardedOrStartAppRewarded");
  // False means nothing was started, so no ad event will follow and the receiver has to hear of
  // the failure from here. A video already on its way returns true and is not failed by a second
  // request.
  if (!ShowFirstReadyRewarded("EAS")) RewardReceiver::Fail();
}

void AdsManager::ShowAdmobRewardedOrEngineRewardedOrStartAppRewarded() {
  Record("ShowAdmobRewardedOrEngineRewardedOrStartAppRewarded");
  ShowFirstReadyRewarded("AES");
}

void AdsManager::ShowStartAppRewardedOrAdmobRewardedOrEngineRewarded() {
  Record("ShowStartAppRewardedOrAdmobRewardedOrEngineRewarded");
  ShowFirstReadyRewarded("SAE");
}

void AdsManager::ShowAdmobRewardedVideoAd() {
  Record("ShowAdmobRewardedVideoAd");
  if (admob) {
    admob->ShowRewardedAd();
  } else {
    LogDebug("Rewarded ad is not ready yet");
  }
}

void AdsManager::ShowEngineRewardedAd() {
  Record("ShowEngineRewardedAd");
  EngineAds::Show(EngineRewardedVideoPlacementId, EngineAds::Video::Rewarded,
                  &AdsManager::HandleShowRewardedResult);
}

void AdsManager::ShowStartAppRewardedVideo() {
  Record("ShowStartAppRewardedVideo");
  startAppRewarded_.Start();
}

// --- Banners and the exit flow ---

void AdsManager::RequestBannerAt(BannerSizeAndPosition place, std::string_view request) {
  Record(request);
  if (!admob) return;
  // RequestBanner takes no argument: the place travels in bannerType and has to be set first.
  admob->bannerType = place;
  admob->RequestBanner();
}

void AdsManager::ShowBanner() {
  Record("ShowBanner");
  if (admob) admob->ShowBanner();
}

void AdsManager::HideBanner() {
  Record("HideBanner");
  if (admob) admob->HideBanner();
}

void AdsManager::ShowStartAppBannerAtTopCenter() {
  Record("ShowStartAppBannerAtTopCenter");
  if (admob) admob->HideBanner();
}

void AdsManager::ShowStartAppBannerAtBottomCenter() {
  Record("ShowStartAppBannerAtBottomCenter");
  if (admob) admob->HideBanner();
}

void AdsManager::HideStartAppBanner() { Record("HideStartAppBanner"); }

void AdsManager::ShowStartAppSplashAndQuite() {
  Record("ShowStartAppSplashAndQuite");
  // A negative time means no exit is pending. Only the first request starts the clock, so pressing
  // back again does not push the exit further away. Unscaled time keeps running while the game's
  // time scale is zero.
  if (quitAskedAt_ < 0) quitAskedAt_ = platform::Engine::Get().unscaledTime();
  StartAppSdk::OnBackPressed();
}

void AdsManager::Update() {
  startAppRewarded_.Update();
  QuitWhenNoExitAdCame();
}

// The exit ad is the network's; leaving the game is the player's. An ad that
// is on screen has its say, one that never comes does not keep the app open.
void AdsManager::QuitWhenNoExitAdCame() {
  // An ad on screen only puts the check off and does not restart the clock. If the wait is already
  // over when the ad closes, the next Update quits.
  if (quitAskedAt_ < 0 || AdOnScreen()) return;
  if (platform::Engine::Get().unscaledTime() - quitAskedAt_ < kExitAdWaitSeconds) return;
  // Cleared before quitting, so that further frames before the app closes do not log and quit
  // again.
  quitAskedAt_ = -1;
  LogDebug("No exit ad came: the app closes");
  platform::Application::Quit();
}

using enum BannerSizeAndPosition;
// This method and the ones below differ only in the place they pass. Each hands over its own name,
// so the recorded request shows which one the game called, even when there is no AdMob adapter and
// no banner is requested.
void AdsManager::ShowBannerAtTopCenter() {
  RequestBannerAt(BannerTopCenter, "ShowBannerAtTopCenter");
}
void AdsManager::ShowBannerAtTopRight() { RequestBannerAt(BannerTopRight, "ShowBannerAtTopRight"); }
void AdsManager::ShowBannerAtTopLeft() { RequestBannerAt(BannerTopLeft, "ShowBannerAtTopLeft"); }
void AdsManager::ShowBannerAtBottomCenter() {
  RequestBannerAt(BannerBottomCenter, "ShowBannerAtBottomCenter");
}
void AdsManager::ShowBannerAtBottomRight() {
  RequestBannerAt(BannerBottomRight, "ShowBannerAtBottomRight");
}
void AdsManager::ShowBannerAtBottomLeft() {
  RequestBannerAt(BannerBottomLeft, "ShowBannerAtBottomLeft");
}
void AdsManager::ShowSmartBannerAtTopCenter() {
  RequestBannerAt(SmartBannerTopCenter, "ShowSmartBannerAtTopCenter");
}
void AdsManager::ShowSmartBannerAtTopRight() {
  RequestBannerAt(SmartBannerTopRight, "ShowSmartBannerAtTopRight");
}
void AdsManager::ShowSmartBannerAtTopLeft() {
  RequestBannerAt(SmartBannerTopLeft, "ShowSmartBannerAtTopLeft");
}
void AdsManager::ShowSmartBannerAtBottomCenter() {
  RequestBannerAt(SmartBannerBottomCenter, "ShowSmartBannerAtBottomCenter");
}
void AdsManager::ShowSmartBannerAtBottomRight() {
  RequestBannerAt(SmartBannerBottomRight, "ShowSmartBannerAtBottomRight");
}
void AdsManager::ShowSmartBannerAtBottomLeft() {
  RequestBannerAt(SmartBannerBottomLeft, "ShowSmartBannerAtBottomLeft");
}
