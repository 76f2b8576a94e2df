/*
 * Applies the rules for changing the level's state and runs the timed sequences that follow: the
 * win, the loss and the resume after a menu closes. Requests come from the level session's signal
 * or from direct callers, pass through SetGameStatus, which may start a sequence or open a panel,
 * and end with the state written back to the session. The sequences are coroutines, so Update
 * keeps running between their waits and saves a result that grows while the win plays. Awake must
 * run first, because it fetches the session that SetGameStatus reads.
 */
#include "play/GamePlay.h"

#include <cassert>
#include <vector>

#include "balls/Grid.h"
#include "balls/ball.h"
#include "levels/LevelData.h"
#include "menus/PreTutorial.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "play/InterstitialRequest.h"
#include "play/mainscript.h"
#include "progress/InitScript.h"
#include "sound/SoundBase.h"
#include "vocabulary/ObjectNames.h"
#include "vocabulary/PanelNames.h"

using platform::GameObject;
using platform::Ref;
using platform::Routine;
using platform::WaitForEndOfFrame;
using platform::WaitForSeconds;

namespace {

// Timing of the end-of-level sequences, in seconds of game time.
constexpr float kWinFirstPause = 1.0f;
// Added to the first pause: a vertical level waits 1.0 + 1.0 + 0.5 = 2.5 seconds before its balls
// drop, other modes 1.0.
constexpr float kWinVerticalExtraPause = 1.0f;
constexpr float kWinAfterPotsUncovered = 0.5f;
constexpr float kWinAfterLastMove = 2.0f;
constexpr float kWinPollForFallingBalls = 0.1f;
constexpr float kLoseBannerTime = 1.5f;
// Runs after the offer is decided, so it only delays the end of the routine.
constexpr float kLoseAfterOffer = 0.1f;
constexpr float kResumeDelay = 1.0f;

// The level state's own tests build only the panels they look at.
GameObject* ChildOf(std::string_view parent, std::string_view child) {
  GameObject* root = platform::Engine::Get().Find(parent);
  if (!root) return nullptr;
  platform::Transform* found = root->transform().Find(child);
  return found ? &found->gameObject() : nullptr;
}

// Does nothing when the parent or the child is not found.
void SetChildActive(std::string_view parent, std::string_view child, bool active) {
  if (GameObject* object = ChildOf(parent, child)) object->SetActive(active);
}

bool DebugKeyHeld(platform::KeyCode key) {
  return platform::Engine::Get().developmentBuild() && platform::Input::GetKey(key);
}

}  // namespace

// ---------------------------------------------------------------------------
// The state and its transition rules
// ---------------------------------------------------------------------------

void GamePlay::SetGameStatus(GameState value) {
  // The effects below run before the new state is stored, so code they call directly still reads
  // the old one from the session.
  const GameState current = session_->GameStatus();
  if (value == current) {
    // Each request starts its own resume; both end in Playing.
    if (value == GameState::WaitAfterClose) StartCoroutine(WaitAfterClose());
  } else {
    switch (value) {
      case GameState::GameOver:
        platform::LogDebug("GamePlay: out of moves, game over");
        // The handle is kept so that EndLoseBannerNow can cut the sequence short.
        lose_ = StartCoroutine(LoseAction());
        InterstitialRequest::ShowInterstitialOrEngineAd();
        break;
      case GameState::Win:
        if (!winStarted) StartCoroutine(WinAction());
        break;
      case GameState::WaitAfterClose:
        StartCoroutine(WaitAfterClose());
        break;
      case GameState::Tutorial:
        // Closing the picture panel before play asks for Tutorial: that means "play now".
        if (current != GameState::Playing) value = GameState::Playing;
        break;
      case GameState::PreTutorial:
        // Asked for during play, the panel stays shut, but the state is still stored.
        if (current != GameState::Playing) ShowPreTutorial();
        break;
      default:
        break;
    }
  }
  // Stores the value as the switch left it: Tutorial asked from PreTutorial is stored as Playing,
  // asked from Playing as Tutorial.
  session_->StoreGameStatus(value);
}

void GamePlay::ShowPreTutorial() { SetCanvasChildActive("PreTutorial", true); }

void GamePlay::GetPreTutorialReady() {
  GameObject* panel = ChildOf(panel_names::kCanvas, panel_names::kPreTutorial);
  if (auto* picture = panel ? panel->GetComponent<PreTutorial>() : nullptr) picture->GetReady();
}

void GamePlay::SetCanvasChildActive(std::string_view child, bool active) {
  SetChildActive(panel_names::kCanvas, child, active);
}

// ---------------------------------------------------------------------------
// Win
// ---------------------------------------------------------------------------

Routine GamePlay::WinAction() {
  platform::LogDebug("GamePlay: level won");
  // Set before the first wait: it bars a second win sequence and lets StoreResultIfGrown start
  // saving.
  winStarted = true;
  StoreStarsAndBestScore();
  InitScriptName::InitScript::Instance->AddLife(1);
  SetCanvasChildActive("LevelCleared", true);
  SoundBase::Play(&SoundBase::winSound);
  co_await WaitForSeconds(kWinFirstPause);

  if (LevelData::mode == ModeGame::Vertical) {
    co_await WaitForSeconds(kWinVerticalExtraPause);
    SetChildActive(object_names::kCanvasPots, object_names::kPotsShade, false);
    co_await WaitForSeconds(kWinAfterPotsUncovered);
  }

  DropFlyingBalls();
  // Kept as Refs because balls can pop during the waits before the second push.
  std::vector<Ref<GameObject>> gridBalls = DropGridBalls();

  // Each pass waits a frame even if nothing was spent, since an empty catapult refills only
  // between frames; 5 moves left take at least 5 frames. Reaching zero here does not lose the
  // level, because mainscript asks for GameOver only while Playing.
  while (LevelData::LimitAmount() > 0) {
    SpendOneMove();
    co_await WaitForEndOfFrame();
  }

  // Balls that settled while the moves were spent fall too.
  for (const Ref<GameObject>& gridBall : gridBalls) StartFallOf(gridBall.get());
  co_await WaitForSeconds(kWinAfterLastMove);
  // Holds back the complete panel until no object carries the ball tag, including the bonus balls
  // that SpendOneMove tags.
  while (platform::Engine::Get().FindWithTag(tags::kBall)) {
    co_await WaitForSeconds(kWinPollForFallingBalls);
  }

  SoundBase::Play(&SoundBase::aplauds);
  StoreStarsAndBestScore();
  SetCanvasChildActive("LevelCleared", false);
  SetCanvasChildActive("MenuComplete", true);
  InterstitialRequest::ShowEngineOrInterstitialAd();
  platform::LogDebug("GamePlay: level complete panel shown");
}

void GamePlay::SpendOneMove() {
  mainscript& field = *mainscript::Instance;
  Grid* catapult = field.boxCatapult->GetComponent<Grid>();
  GameObject* lastShot = catapult->Busy();
  // An empty catapult spends nothing; the queue refills it between frames.
  if (!lastShot) return;
  LevelData::SetLimitAmount(LevelData::LimitAmount() - 1);
  catapult->SetBusy(nullptr);
  lastShot->transform().SetParent(&field.Balls->transform());
  // This tag makes the wait in WinAction count the ball, and makes the field's colour and chicken
  // checks skip it.
  lastShot->SetTag(std::string(tags::kBall));
  if (ball* b = lastShot->GetComponent<ball>()) b->PushBallAFterWin();
}

void GamePlay::DropFlyingBalls() {
  for (GameObject* object : platform::Engine::Get().FindGameObjectsWithTag(tags::kBall)) {
    StartFallOf(object);
  }
}

std::vector<Ref<GameObject>> GamePlay::DropGridBalls() {
  std::vector<Ref<GameObject>> gridBalls;
  // The list is finished before the first fall starts, so a fall that changes the container cannot
  // disturb the walk over it.
  for (ball* b : mainscript::Instance->Balls->GetComponentsInChildren<ball>())
    gridBalls.emplace_back(&b->gameObject());
  for (const Ref<GameObject>& gridBall : gridBalls) StartFallOf(gridBall.get());
  return gridBalls;
}

void GamePlay::StartFallOf(GameObject* object) {
  // A ball that popped while the win went on reads as none.
  if (!object) return;
  if (ball* b = object->GetComponent<ball>()) b->StartFall();
}

void GamePlay::StoreStarsAndBestScore() {
  using InitScriptName::InitScript;
  const int level = mainscript::Instance->currentLevel;
  // Remembers this run's result even when it beats no record. With 5000 saved and 4200 scored, the
  // saved score stays 5000 and 4200 is kept here, so StoreResultIfGrown does nothing until the
  // score or stars change.
  storedStars_ = mainscript::Instance->stars;
  storedScore_ = mainscript::Score();
  const std::string starsKey = InitScript::StarsKey(level);
  if (InitScript::StoredStars(level) < storedStars_) {
    platform::Prefs::SetInt(starsKey, storedStars_);
  }
  const std::string scoreKey = InitScript::ScoreKey(level);
  if (platform::Prefs::GetInt(scoreKey, 0) < storedScore_) {
    platform::Prefs::SetInt(scoreKey, storedScore_);
  }
  // A stored score opens the next level: it must survive the app being killed.
  platform::Prefs::Save();
}

void GamePlay::StoreResultIfGrown() {
  if (!winStarted) return;
  // The bonus moves and the falling field keep scoring through the sequence.
  if (mainscript::Score() == storedScore_ && mainscript::Instance->stars == storedStars_) return;
  StoreStarsAndBestScore();
}

// ---------------------------------------------------------------------------
// Lose and resume
// ---------------------------------------------------------------------------

Routine GamePlay::LoseAction() {
  SoundBase::Play(&SoundBase::OutOfMoves);
  SetCanvasChildActive("OutOfMoves", true);
  // True only while the banner is up; EndLoseBanner clears it, after which EndLoseBannerNow
  // answers false.
  loseBannerShown_ = true;
  co_await WaitForSeconds(kLoseBannerTime);
  EndLoseBanner();
  co_await WaitForSeconds(kLoseAfterOffer);
  platform::LogDebug("GamePlay: lose sequence done");
}

void GamePlay::EndLoseBanner() {
  loseBannerShown_ = false;
  SetCanvasChildActive("OutOfMoves", false);
  // Moves bought meanwhile (a continue elsewhere) skip the offer.
  if (LevelData::LimitAmount() <= 0) SetCanvasChildActive("MenuPreGameOver", true);
}

bool GamePlay::EndLoseBannerNow() {
  if (!loseBannerShown_) return false;
  // Stopped first, or the routine would wake later and end the banner a second time, perhaps
  // reopening the offer.
  StopCoroutine(lose_);
  EndLoseBanner();
  return true;
}

Routine GamePlay::WaitAfterClose() {
  co_await WaitForSeconds(kResumeDelay);
  // When two resumes overlap, the second usually finds Playing already set and starts nothing.
  SetGameStatus(GameState::Playing);
}

// ---------------------------------------------------------------------------
// Hooks
// ---------------------------------------------------------------------------

void GamePlay::Awake() {
  Instance = this;
  session_ = LevelSession::Current();
  assert(session_ && "the game scene makes the level session before the state machine");
  session_->gameStatusAsked.Connect(*this, [this](GameState value) { SetGameStatus(value); });
  session_->preTutorialAsked.Connect(*this, [] { GetPreTutorialReady(); });
}

void GamePlay::Start() { Instance = this; }

void GamePlay::Update() {
  ApplyDebugKeys();
  StoreResultIfGrown();
}

void GamePlay::ApplyDebugKeys() {
  using platform::KeyCode;
  // The key counts on each frame it is held, but once Win is stored, repeats start nothing new.
  if (DebugKeyHeld(KeyCode::W)) SetGameStatus(GameState::Win);
  if (DebugKeyHeld(KeyCode::L)) {
    // Emptied before the state changes, because EndLoseBanner shows the offer only when no moves
    // are left.
    LevelData::SetLimitAmount(0);
    SetGameStatus(GameState::GameOver);
  }
  if (DebugKeyHeld(KeyCode::D)) mainscript::Instance->destroyAllballs();
  // Leaves a single move, so the next shot that settles uses up the limit.
  if (DebugKeyHeld(KeyCode::M)) LevelData::SetLimitAmount(1);
}
