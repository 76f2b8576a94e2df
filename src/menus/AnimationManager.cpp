/*
 * Turns button presses, animation events and the back key into panel changes, scene loads and ad
 * requests, choosing by panel name and loaded scene. Several controllers can be alive at once, so
 * what they share lives outside them: gems and lives in InitScript, the level's status in
 * GamePlay, the chosen level and the switches in Prefs. A panel shown through ShowOnTop remembers
 * the one it replaced, and HidePanel brings that one back. Showing a panel runs OnEnable, which
 * sets its images from stored values; the end of its opening animation calls OnFinished, which on
 * the won panel starts the count-up or shows the result at once.
 */
#include "menus/AnimationManager.h"

#include <string>

#include "ads/AdsManager.h"
#include "levels/LevelData.h"
#include "menus/PreTutorial.h"
#include "menus/WinCountdownSkip.h"
#include "platform/Application.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/NamedMethods.h"
#include "platform/Prefs.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/Texts.h"
#include "play/GamePlay.h"
#include "play/mainscript.h"
#include "progress/InitScript.h"
#include "progress/SelectLevels.h"
#include "sound/SoundBase.h"
#include "vocabulary/PanelNames.h"
#include "vocabulary/SceneNames.h"

using InitScriptName::InitScript;
using platform::GameObject;
using platform::Prefs;
using platform::Routine;
using platform::SceneManager;
using platform::WaitForSeconds;

namespace {

// The score count-up waits this long between steps: in effect one frame.
constexpr float kScoreStepWait = 0.00001f;

bool InScene(std::string_view scene) { return SceneManager::activeSceneName() == scene; }

// Null stands both for a scene without the canvas and for a canvas without that child, so one
// check covers the two cases.
GameObject* CanvasChild(std::string_view child) {
  GameObject* canvas = platform::Engine::Get().Find(panel_names::kCanvas);
  if (!canvas) return nullptr;
  platform::Transform* found = canvas->transform().Find(child);
  return found ? &found->gameObject() : nullptr;
}

void ShowCanvasChild(std::string_view child) {
  if (GameObject* panel = CanvasChild(child)) {
    panel->SetActive(true);
  } else {
    platform::Log("AnimationManager: no Canvas/" + std::string(child));
  }
}

GamePlay* LevelState() { return GamePlay::Instance.get(); }

// The request is dropped when there is no GamePlay, so callers need no check of their own.
void SetPlayState(GameState state) {
  if (GamePlay* play = LevelState()) play->SetGameStatus(state);
}

platform::AudioSource* MusicSource() {
  GameObject* music = platform::Engine::Get().Find(panel_names::kMusic);
  return music ? music->GetComponent<platform::AudioSource>() : nullptr;
}

// An ad request at its moment; without a mediator the moment passes.
bool Ask(void (AdsManager::*request)()) {
  // The result tells whether a mediator took the request, not whether an ad appeared. Quit relies
  // on it to know if it must close the app itself.
  AdsManager* ads = AdsManager::Instance();
  if (ads) (ads->*request)();
  return ads != nullptr;
}

void SetActiveIfAny(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

// The life a level cost is lost when it is left before it is won or lost.
bool LevelHoldsALife() {
  const GamePlay* play = LevelState();
  if (!InScene(scene_names::kGame) || !play) return false;
  // Any other status counts, Pause included: a level held by its pause panel still asks before it
  // is left.
  return play->GameStatus() != GameState::Win && play->GameStatus() != GameState::GameOver;
}

// The panel drawn last closes as its close button would. A level's start
// card has no controller of its own but is drawn over the panels: it closes
// as its own button closes it, and the leave question is never hidden under it.
bool CloseTheCardOnTop() {
  GameObject* canvas = platform::Engine::Get().Find(panel_names::kCanvas);
  if (!canvas) return false;
  platform::Transform& cards = canvas->transform();
  // Runs from the last child to the first because later children are drawn over earlier ones. With
  // A, B and C in that order, C hidden and B having neither a close button nor a PreTutorial, A is
  // the one closed.
  for (int i = cards.childCount() - 1; i >= 0; --i) {
    GameObject& card = cards.GetChild(i)->gameObject();
    if (!card.activeSelf()) continue;
    if (auto* panel = card.GetComponent<AnimationManager>(); panel && panel->backButton) {
      // Pressing the button, rather than calling CloseMenu, runs whatever that panel's own button
      // is set to do.
      panel->backButton->Click();
      return true;
    }
    if (auto* startCard = card.GetComponent<PreTutorial>()) {
      startCard->Stop();
      return true;
    }
  }
  return false;
}

// "Out of moves" leads to the continue offer, and the bonus phase of a won
// level to the won panel (as a tap ends it): the back key brings them now
// rather than leave the level under them.
bool BringTheLevelsPanelNow() {
  if (!InScene(scene_names::kGame)) return false;
  // A true result stops HandleBackKey before it loads another scene, so the panel brought up here
  // stays in view.
  if (LevelState()->EndLoseBannerNow()) return true;
  if (!WinCountdownSkip::CountingDown()) return false;
  WinCountdownSkip::SkipToResult();
  return true;
}

}  // namespace

// ===========================================================================
// [SECTION] Play and close, by panel name
// ===========================================================================

void AnimationManager::Play() {
  // The panel name picks at most one branch; on a panel with any other name the press only clicks.
  SoundBase::Play(&SoundBase::click);
  if (Named(panel_names::kMenuPreGameOver)) {
    PlayOnPreGameOver();
  } else if (Named(panel_names::kMenuGameOver)) {
    SceneManager::LoadScene(scene_names::kMap);
    Ask(&AdsManager::ShowInterstitialOrEngineAd);
  } else if (Named(panel_names::kMenuPlay)) {
    PlayOnLevelPanel();
  } else if (Named(panel_names::kPlayMain)) {
    SceneManager::LoadScene(scene_names::kMap);
  }
}

void AnimationManager::PlayOnPreGameOver() {
  // With exactly 12 gems the continue is bought and 0 remain. With 11 nothing is spent: the gem
  // shop opens in place of this panel, which returns when the shop closes, so the offer can be
  // taken up then.
  if (InitScript::Gems < kContinueGems) {
    ShortOfGems(kContinueGems);
    return;
  }
  InitScript::Instance->SpendGems(kContinueGems);
  LevelData::SetLimitAmount(LevelData::LimitAmount() + kContinueMoves);
  SetPlayState(GameState::WaitAfterClose);
  HidePanel();
  Ask(&AdsManager::ShowInterstitialOrEngineAd);
}

void AnimationManager::PlayOnLevelPanel() { StartLevelWithLife(); }

void AnimationManager::PlayNextLevel() {
  SoundBase::Play(&SoundBase::click);
  const int next = Prefs::GetInt(InitScript::Keys::OpenLevel, 1) + 1;
  // Past the last level nothing is stored and no life is spent. If the last level is 50, an open
  // level of 49 gives 50 and goes on, while 50 gives 51 and stops here.
  if (next > SelectLevels::GetLastLevel()) return;
  // Has to come before StartLevelWithLife, which is given no level number: the choice reaches the
  // game scene through this key.
  Prefs::SetInt(InitScript::Keys::OpenLevel, next);
  Prefs::Save();
  StartLevelWithLife();
}

// OpenLevel is left as it is, so the same level starts again.
void AnimationManager::Retry() {
  SoundBase::Play(&SoundBase::click);
  StartLevelWithLife();
}

void AnimationManager::StartLevelWithLife() {
  // The last life can still be spent: 1 becomes 0 and the level loads. At 0 only the life shop
  // opens, and the player has to press start again after closing it.
  if (InitScript::Lifes < 1) {
    BuyLifeShop();
    return;
  }
  InitScript::Instance->SpendLife(1);
  platform::LogDebug("play");
  SceneManager::LoadScene(scene_names::kGame);
  Ask(&AdsManager::ShowInterstitialOrEngineAd);
  Ask(&AdsManager::ShowBannerAtBottomCenter);
}

void AnimationManager::CloseMenu() {
  SoundBase::Play(&SoundBase::click);
  // Must be tested before the panel names and the level's status. A gem shop opened over the boost
  // panel ends here, so the level stays paused for the boost panel that comes back.
  if (under_) {
    // Shown over another panel: closing it gives that one back, and nothing more.
    SoundBase::Play(&SoundBase::swish, 1);
    HidePanel();
    return;
  }
  // Does not return. ShowGameOver has already hidden this panel, and since `under_` is empty by
  // now, the HidePanel further down brings nothing else up.
  if (Named(panel_names::kMenuPreGameOver)) ShowGameOver();
  if (Named(panel_names::kMenuComplete) || Named(panel_names::kMenuGameOver)) {
    SceneManager::LoadScene(scene_names::kMap);
    // The level's banner was asked for at the bottom centre and the map's belongs at the top
    // centre, so the old one is hidden before the new one is requested.
    Ask(&AdsManager::HideBanner);
    Ask(&AdsManager::ShowBannerAtTopCenter);
  }
  SoundBase::Play(&SoundBase::swish, 1);
  // Read before the status changes below. The name test beside it covers a leave question opened
  // while the level was in some status other than Playing: AskToLeaveLevel did not pause it then,
  // so closing leaves the status alone.
  const bool held = LevelState() && LevelState()->GameStatus() == GameState::Pause;
  if (InScene(scene_names::kGame) && (held || Named(panel_names::kLeaveLevel))) {
    // The boost panel or the leave question held the level: back to it, without an ad in the way.
    if (held) SetPlayState(GameState::WaitAfterClose);
    HidePanel();
    return;
  }
  HidePanel();
  Ask(&AdsManager::ShowInterstitialOrEngineAd);
}

void AnimationManager::Next() {
  SoundBase::Play(&SoundBase::click);
  CloseMenu();
}

void AnimationManager::PauseLevel(GameObject* menuPause) {
  GamePlay* play = LevelState();
  // A second press while the level is already paused stops here. Otherwise ShowSettings, which
  // toggles, would hide the pause panel and leave the level in Pause.
  if (!play || play->GameStatus() != GameState::Playing) return;
  play->SetGameStatus(GameState::Pause);
  ShowSettings(menuPause);
}

void AnimationManager::ShowGameOver() {
  SoundBase::Play(&SoundBase::gameOver);
  // Shown directly and not through ShowOnTop, so the lost panel keeps no link to this one and
  // closing it does not bring the continue offer back.
  ShowCanvasChild(panel_names::kMenuGameOver);
  HidePanel();
}

void AnimationManager::HidePanel() {
  gameObject().SetActive(false);
  if (GameObject* below = under_.get()) {
    // The link serves one closing only. Left in place, it would bring the same panel up again the
    // next time this one is hidden, even if it had been opened on its own.
    under_ = nullptr;
    below->SetActive(true);
  }
}

void AnimationManager::ShowOnTop(GameObject* panel) {
  if (!panel) return;
  // Looked up before `panel` is activated, since afterwards the search could find `panel` itself.
  // If it is already on top it must not be linked to itself, or HidePanel would show it again at
  // once.
  AnimationManager* top = TopPanel();
  // One card at a time: two close buttons on top of each other help nobody.
  if (top && &top->gameObject() != panel) {
    if (auto* shown = panel->GetComponent<AnimationManager>()) shown->under_ = &top->gameObject();
    // Hidden without HidePanel, so the replaced panel keeps its own `under_`. Level panel, life
    // shop, gem shop thus form a chain that closes in reverse order.
    top->gameObject().SetActive(false);
  }
  panel->SetActive(true);
}

// A start card that has only a PreTutorial is passed over here, unlike in CloseTheCardOnTop, so
// ShowOnTop does not take it for a panel to replace.
AnimationManager* AnimationManager::TopPanel() {
  GameObject* canvas = platform::Engine::Get().Find(panel_names::kCanvas);
  if (!canvas) return nullptr;
  platform::Transform& panels = canvas->transform();
  for (int i = panels.childCount() - 1; i >= 0; --i) {
    GameObject& child = panels.GetChild(i)->gameObject();
    if (!child.activeSelf()) continue;
    auto* panel = child.GetComponent<AnimationManager>();
    if (panel && panel->backButton) return panel;
  }
  return nullptr;
}

void AnimationManager::AskToLeaveLevel(std::string_view scene) {
  GameObject* ask = CanvasChild(panel_names::kLeaveLevel);
  auto* panel = ask ? ask->GetComponent<AnimationManager>() : nullptr;
  if (!panel) {
    platform::Log("AnimationManager: no Canvas/" + std::string(panel_names::kLeaveLevel));
    return;
  }
  // Set on the leave panel's controller, not on this one, because LeaveLevel runs there. It is a
  // view that copies no text: pass a scene name that outlives the question, such as the
  // scene_names constants.
  panel->leaveTo_ = scene;
  // Held while the question is open; Stay gives the level back.
  if (LevelState() && LevelState()->GameStatus() == GameState::Playing) {
    // A level that is already paused keeps its status. When the question is asked over the pause
    // panel, Stay gives that panel back and the level remains held.
    SetPlayState(GameState::Pause);
  }
  ShowOnTop(ask);
}

void AnimationManager::LeaveLevel() {
  SoundBase::Play(&SoundBase::click);
  // Forgets the panel beneath, so that closing this one while the scene changes cannot bring it up
  // again.
  under_ = nullptr;
  SceneManager::LoadScene(leaveTo_.empty() ? scene_names::kMap : leaveTo_);
  Ask(&AdsManager::ShowInterstitialOrEngineAd);
  // An empty target passes this test too, which agrees with the map it falls back to above.
  if (leaveTo_ != scene_names::kMenu) Ask(&AdsManager::ShowBannerAtTopCenter);
}

// ===========================================================================
// [SECTION] Settings, switches, help and leaving
// ===========================================================================

void AnimationManager::ShowSettings(GameObject* menuSettings) {
  SoundBase::Play(&SoundBase::click);
  if (!menuSettings) return;
  // Works as a toggle: the press that hides the panel returns before any ad is requested.
  if (menuSettings->activeSelf()) {
    menuSettings->SetActive(false);
    return;
  }
  menuSettings->SetActive(true);
  if (InScene(scene_names::kGame)) {
    Ask(&AdsManager::ShowEngineOrInterstitialAd);
  } else {
    Ask(&AdsManager::ShowInterstitialOrEngineAd);
  }
  platform::LogDebug("pause and setting button");
}

void AnimationManager::SoundOff(GameObject* Off) {
  ToggleSwitch(Off, InitScript::Keys::Sound, false);
}

void AnimationManager::MusicOff(GameObject* Off) {
  ToggleSwitch(Off, InitScript::Keys::Music, true);
}

// The overlay itself is the switch's state: hidden means on. Pressing while it is hidden gives
// volume 0, shows the overlay and stores 0; the next press gives volume 1, hides it and stores 1.
// The overlay must therefore match the stored value before the first press, which
// ShowSwitchOverlays sees to.
void AnimationManager::ToggleSwitch(GameObject* Off, std::string_view key, bool music) {
  if (!Off) return;
  platform::AudioSource* source = music ? MusicSource() : SoundBase::Source();
  const bool turnOff = !Off->activeSelf();
  const float volume = turnOff ? 0.0f : 1.0f;
  // With no audio source in the scene the choice is still shown and saved.
  if (source) source->SetVolume(volume);
  Off->SetActive(turnOff);
  Prefs::SetInt(key, static_cast<int>(volume));
  Prefs::Save();
}

void AnimationManager::Info() {
  if (InScene(scene_names::kMap) || InScene(scene_names::kMenu)) {
    ShowCanvasChild(panel_names::kTutorial);
  } else {
    ShowCanvasChild(panel_names::kPreTutorial);
  }
}

void AnimationManager::PlayTutorial() { SetPlayState(GameState::Playing); }

void AnimationManager::Quit() {
  // Comes before the scene tests, which would otherwise load the title straight away and lose the
  // life without asking. A won or lost level goes on to the next branch.
  if (LevelHoldsALife()) {
    AskToLeaveLevel(scene_names::kMenu);
  } else if (InScene(scene_names::kGame) || InScene(scene_names::kMap)) {
    SceneManager::LoadScene(scene_names::kMenu);
    Ask(&AdsManager::ShowInterstitialOrEngineAd);
  } else if (InScene(scene_names::kMenu)) {
    if (platform::Application::internetReachability() !=
        platform::NetworkReachability::NotReachable) {
      // The exit ad closes the app; with no mediator to show it, close now.
      if (!Ask(&AdsManager::ShowStartAppSplashAndQuite)) platform::Application::Quit();
    } else {
      platform::Application::Quit();
    }
  }
}

// The panel assigned in the scene wins over the one looked up by name. The result can be null,
// which the callers allow for.
GameObject* AnimationManager::ExitPanel() const {
  return moreGames ? moreGames.get() : CanvasChild(panel_names::kMoreGames);
}

void AnimationManager::Exit() { SetActiveIfAny(ExitPanel(), true); }

void AnimationManager::NoQuit() {
  SetActiveIfAny(ExitPanel(), false);
  if (InScene(scene_names::kMenu)) Ask(&AdsManager::ShowEngineOrInterstitialAd);
}

void AnimationManager::PlaySoundButton() { SoundBase::Play(&SoundBase::click); }

// ===========================================================================
// [SECTION] Showing a panel and its opening animation
// ===========================================================================

void AnimationManager::OnEnable() {
  // Runs at each showing, also when HidePanel gives a panel back, so the images below are set
  // afresh from the stored values.
  if (PlayOnShow) SoundBase::Play(&SoundBase::swish, 0);
  if (Named(panel_names::kMenuPlay)) ShowLevelPanelStars();
  if (Named(panel_names::kMenuComplete)) ShowNextLevelButton();
  if (Named(panel_names::kSettings) || Named(panel_names::kMenuPause)) ShowSwitchOverlays();
}

void AnimationManager::ShowLevelPanelStars() {
  // Clears the stars of the level shown before. After a level with 3 stars, one with 1 star would
  // otherwise still show the second and third.
  for (int i = 1; i <= kStarImages; ++i) SetActiveIfAny(StarImage(i), false);
  const int level = Prefs::GetInt(InitScript::Keys::OpenLevel);
  const int stars = InitScript::StoredStars(level);
  for (int i = 1; i <= stars && i <= kStarImages; ++i) SetActiveIfAny(StarImage(i), true);
}

void AnimationManager::ShowNextLevelButton() {
  const std::string path = std::string(panel_names::kImage) + "/" + std::string(kNextLevelButton);
  if (platform::Transform* button = transform().Find(path)) {
    const int next = Prefs::GetInt(InitScript::Keys::OpenLevel, 1) + 1;
    // Applies the same limit as PlayNextLevel, so the button is hidden when a press would find no
    // further level.
    button->gameObject().SetActive(next <= SelectLevels::GetLastLevel());
  }
}

void AnimationManager::ShowSwitchOverlays() {
  if (platform::Transform* off = transform().Find(panel_names::kSoundOffOverlay)) {
    off->gameObject().SetActive(Prefs::GetInt(InitScript::Keys::Sound) == 0);
  }
  if (platform::Transform* off = transform().Find(panel_names::kMusicOffOverlay)) {
    off->gameObject().SetActive(Prefs::GetInt(InitScript::Keys::Music) == 0);
  }
}

void AnimationManager::OnFinished() {
  // Tested before the plain won-panel case, which has the same name and would start counting.
  // Clearing the flag lets a later showing count up normally.
  if (Named(panel_names::kMenuComplete) && skipCountUp_) {
    skipCountUp_ = false;
    ShowFinalResult();
  } else if (Named(panel_names::kMenuComplete)) {
    // Stars and score run side by side and may end at different times. The handles are kept so
    // that SkipCountUp can stop both.
    stars_ = StartCoroutine(StarsRoutine());
    score_ = StartCoroutine(ScoreRoutine());
  } else if (Named(panel_names::kMenuPlay)) {
    InitScript::Instance->currentTarget =
        LevelData::GetTarget(Prefs::GetInt(InitScript::Keys::OpenLevel));
  }
}

GameObject* AnimationManager::StarImage(int i) const {
  const std::string path = std::string(panel_names::kImage) + "/" +
                           std::string(panel_names::kStarPrefix) + std::to_string(i);
  platform::Transform* star = transform().Find(path);
  return star ? &star->gameObject() : nullptr;
}

// ===========================================================================
// [SECTION] The won level's stars and score
// ===========================================================================

namespace {
// Without a field the count is 0, so the star loops do not run at all.
int EarnedStars() {
  const mainscript* field = mainscript::Instance.get();
  return field ? field->stars : 0;
}
}  // namespace

// The hit sound follows its star by one interval. For 2 stars: the first shows at 0 s, its hit and
// the second star come at 0.5 s, and the last hit at 1 s, after which the routine counts as
// finished.
Routine AnimationManager::StarsRoutine() {
  starsRunning_ = true;
  for (int i = 1; i <= EarnedStars(); ++i) {
    SetActiveIfAny(StarImage(i), true);
    co_await WaitForSeconds(kStarInterval);
    SoundBase::Play(&SoundBase::hit);
  }
  starsRunning_ = false;
}

Routine AnimationManager::ScoreRoutine() {
  scoreRunning_ = true;
  const int finalScore = mainscript::Score();
  for (int counter = 0;; counter += kScoreStep) {
    // Steps past the score, then writes the exact value. A score of 1200 shows 0, 500, 1000 and,
    // as 1500 is beyond it, 1200. The number of steps grows with the score: 50000 takes 101 of
    // them before the last write.
    if (finalScore < counter) {
      SetScoreLabel(finalScore);
      break;
    }
    SetScoreLabel(counter);
    co_await WaitForSeconds(kScoreStepWait);
  }
  scoreRunning_ = false;
}

void AnimationManager::SetScoreLabel(int value) {
  const std::string path =
      std::string(panel_names::kImage) + "/" + std::string(panel_names::kScores);
  platform::Transform* label = transform().Find(path);
  if (!label) return;
  // The scene may put the text on the object or on a child of it.
  if (auto* text = label->gameObject().GetComponentInChildren<platform::Text>(true)) {
    text->SetText(platform::Texts::Number(value));
  }
}

void AnimationManager::SkipCountUp() {
  // A tap before OnFinished finds no routine running, so the wish is kept in `skipCountUp_` for
  // OnFinished to act on.
  if (!countingUp()) {
    if (Named(panel_names::kMenuComplete)) skipCountUp_ = true;
    return;
  }
  StopCoroutine(stars_);
  // Has to stop before the final score is written, or its next step would overwrite the label with
  // a smaller number.
  StopCoroutine(score_);
  // A stopped routine does not reach its own last line, so the flags are cleared here; otherwise
  // countingUp would stay true.
  starsRunning_ = scoreRunning_ = false;
  ShowFinalResult();
}

// Gives the same end state as the two routines, whatever they had already shown: stars that are on
// stay on, and the label is simply rewritten.
void AnimationManager::ShowFinalResult() {
  for (int i = 1; i <= EarnedStars() && i <= kStarImages; ++i) SetActiveIfAny(StarImage(i), true);
  SetScoreLabel(mainscript::Score());
}

// ===========================================================================
// [SECTION] The back key and the hooks
// ===========================================================================

void AnimationManager::Start() { Prefs::SetInt(InitScript::Keys::isEcape, 0); }

void AnimationManager::Update() {
  if (!platform::Input::BackPressed()) {
    // One press acts once however many controllers watch it; the next press
    // acts again, so the exit panel can be closed and opened with the key.
    if (Prefs::GetInt(InitScript::Keys::isEcape) != 0) Prefs::SetInt(InitScript::Keys::isEcape, 0);
    return;
  }
  // The mark is kept in Prefs and not in a member because each running controller has its own
  // Update. The first to see a press handles it and sets 1; the others return here until an update
  // without a press sets it back to 0.
  if (Prefs::GetInt(InitScript::Keys::isEcape) != 0) return;
  // A full-screen ad takes the back key for itself.
  if (AdsManager::AdHasTheBackKey()) return;
  HandleBackKey();
  Prefs::SetInt(InitScript::Keys::isEcape, 1);
}

// One step back: the panel on top closes as its close button would; with
// none open, a level asks before it is left, the map goes to the title, and
// the title asks whether to leave the game.
void AnimationManager::HandleBackKey() {
  platform::LogDebug("back key");
  // Goes first so that an open leave question is closed by the key, not asked a second time.
  if (CloseTheCardOnTop()) return;
  if (LevelHoldsALife()) {
    AskToLeaveLevel(scene_names::kMap);
    return;
  }
  // A level still in progress has returned above, so what is cut short here is the banner or bonus
  // phase of one already decided.
  if (BringTheLevelsPanelNow()) return;
  if (InScene(scene_names::kMap) || InScene(scene_names::kGame)) {
    SceneManager::LoadScene(InScene(scene_names::kMap) ? scene_names::kMenu : scene_names::kMap);
    Ask(&AdsManager::ShowInterstitialOrEngineAd);
    Ask(&AdsManager::ShowBannerAtTopCenter);
  } else if (InScene(scene_names::kMenu)) {
    // On the title the key works both ways: it closes the exit panel when that is open and opens
    // it when it is not.
    if (GameObject* exitPanel = ExitPanel(); exitPanel && exitPanel->activeSelf()) {
      NoQuit();
    } else {
      Exit();
    }
  }
}

void AnimationManager::OnDestroy() {
  // Another controller may have registered since, and it must keep receiving the ad results.
  // Clearing our own entry makes the callbacks recorded in Buy find no receiver and do nothing.
  if (instance_.get() == this) instance_ = nullptr;
}

// Lets a method be called by its name as text. One that is to be reached this way needs an entry
// in the table; those that take an argument, such as ShowSettings or Buy, are not in it.
bool AnimationManager::CallMethod(std::string_view method) {
  static const platform::NamedMethods<AnimationManager> methods{
      {"OnFinished", &AnimationManager::OnFinished},
      {"Play", &AnimationManager::Play},
      {"CloseMenu", &AnimationManager::CloseMenu},
      {"Next", &AnimationManager::Next},
      {"ShowGameOver", &AnimationManager::ShowGameOver},
      {"Info", &AnimationManager::Info},
      {"PlayTutorial", &AnimationManager::PlayTutorial},
      {"Quit", &AnimationManager::Quit},
      {"Exit", &AnimationManager::Exit},
      {"NoQuit", &AnimationManager::NoQuit},
      {"PlaySoundButton", &AnimationManager::PlaySoundButton},
      {"PlayNextLevel", &AnimationManager::PlayNextLevel},
      {"Retry", &AnimationManager::Retry},
      {"LeaveLevel", &AnimationManager::LeaveLevel},
      {"BuyGems", &AnimationManager::BuyGems},
      {"BuyLifeShop", &AnimationManager::BuyLifeShop},
      {"FiveBallsBoost", &AnimationManager::FiveBallsBoost},
      {"ColorBallBoost", &AnimationManager::ColorBallBoost},
      {"FireBallBoost", &AnimationManager::FireBallBoost},
  };
  return methods.Call(*this, method);
}
