#include "play/mainscript.h"

#include <algorithm>
#include <optional>
#include <string>

#include "balls/ColorBallScript.h"
#include "balls/Grid.h"
#include "balls/ball.h"
#include "balls/bouncer.h"
#include "levels/LevelData.h"
#include "levels/creatorBall.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "play/GamePlay.h"
#include "progress/InitScript.h"

using platform::GameObject;
using platform::Routine;
using platform::Vec3;

namespace {

// Volume of the controller's own audio source while sound is on.
constexpr float kOwnVolume = 0.5f;
// Delay between a run of misses and the grid re-link that follows it.
constexpr float kMissRelinkDelay = 0.5f;
// Arcade mode: a new row every so many seconds, re-linked shortly after.
constexpr float kArcadeDropInterval = 10.0f;
constexpr float kArcadeRelinkDelay = 0.2f;
// dropUp: the grid rises by this much over this time.
constexpr float kDropUpHeight = 0.5f;
constexpr float kDropUpTime = 0.3f;
// The ball layer of the grid, and where a popped ball goes.
constexpr int kBallLayer = 9;
constexpr int kPoppedLayer = 0;
// Vertical levels: reached top-row targets that win.
constexpr int kVerticalTargetsToWin = 6;
// Misses in a row that make the grid drop: 2 in the middle stages, else 1.
constexpr int kMissesMiddleStages = 2;
constexpr int kMissesOtherStages = 1;
constexpr int kFirstMiddleStage = 3;
constexpr int kLastMiddleStage = 8;
// The clean-up waits for the pops: at least this long, longer for big groups.
constexpr float kMinCleanUpWait = 0.6f;
constexpr float kPopsPerSecondOfWait = 50.0f;

// Without a level state the field stays frozen.
GameState CurrentState() {
  return GamePlay::Instance ? GamePlay::Instance->GameStatus() : GameState::BlockedGame;
}

void RequestState(GameState state) {
  if (GamePlay::Instance) GamePlay::Instance->SetGameStatus(state);
}

}  // namespace

// ---------------------------------------------------------------------------
// Creation and start
// ---------------------------------------------------------------------------

void mainscript::Awake() {
  if (!InitScriptName::InitScript::Instance) {
    gameObject().AddComponent<InitScriptName::InitScript>();
  }
  currentLevel = platform::Prefs::GetInt(InitScriptName::InitScript::Keys::OpenLevel, 1);
  stage = 1;
  StopControl = false;
  animTable.clear();
  // Set here too, so objects that wake after us can already reach the controller.
  Instance = this;
  FindGridBuilder();
  StartCoroutine(CheckColors());
}

void mainscript::Start() {
  Instance = this;
  score = 0;
  if (platform::Prefs::GetInt(InitScriptName::InitScript::Keys::noSound, 0) == 1) noSound = true;
  RequestState(GameState::BlockedGame);
}

// ---------------------------------------------------------------------------
// The frame
// ---------------------------------------------------------------------------

void mainscript::Update() {
  UpdateSound();
  ResolveSettledShot();
  RunArcadeDrop();
  RunDelayedRelink();
  TestEndOfLevel();
  UpdateProgressBar();
  UpdateStars();
}

void mainscript::UpdateSound() {
  if (auto* source = GetComponent<platform::AudioSource>()) {
    source->SetVolume(noSound ? 0.0f : kOwnVolume);
  }
}

bool mainscript::IsPlayingOrWaitingForChicken() {
  const GameState state = CurrentState();
  return state == GameState::Playing || state == GameState::WaitForChicken;
}

void mainscript::ResolveSettledShot() {
  // A shot that settled while the level was frozen waits here until play resumes.
  if (!checkBall || !IsPlayingOrWaitingForChicken()) return;
  MatchSettledShot(checkBall.get());
  LevelData::SetLimitAmount(LevelData::LimitAmount() - 1);
  checkBall = nullptr;
  StartCoroutine(destroyAloneBall());
  if (arcadeMode) return;
  const bool middleStage = stage >= kFirstMiddleStage && stage <= kLastMiddleStage;
  const int missThreshold = middleStage ? kMissesMiddleStages : kMissesOtherStages;
  if (bounceCounter >= missThreshold) {
    bounceCounter = 0;
    dropDownTime = platform::Time::time() + kMissRelinkDelay;
  } else if (!destringAloneBall && !dropingDown) {
    destringAloneBall = true;
  }
}

void mainscript::RunArcadeDrop() {
  if (!arcadeMode || platform::Time::time() <= ArcadedropDownTime) return;
  if (CurrentState() != GameState::Playing) return;
  bounceCounter = 0;
  ArcadedropDownTime = platform::Time::time() + kArcadeDropInterval;
  dropDownTime = platform::Time::time() + kArcadeRelinkDelay;
  dropDown();
}

void mainscript::RunDelayedRelink() {
  if (dropDownTime == 0 || platform::Time::time() <= dropDownTime) return;
  CheckLosing();
  dropDownTime = 0;
  StartCoroutine(getBallsForMesh());
}

void mainscript::TestEndOfLevel() {
  const GameState state = CurrentState();
  const ModeGame mode = LevelData::mode;
  const bool verticalWon = mode == ModeGame::Vertical && TargetCounter >= kVerticalTargetsToWin &&
                           state == GameState::Playing;
  const bool chickenFreed =
      mode == ModeGame::Rounded && TargetCounter > 0 && state == GameState::WaitForChicken;
  const bool animalsSaved =
      mode == ModeGame::Animals && TargetCounter >= TotalTargets && state == GameState::Playing;
  if (verticalWon || chickenFreed || animalsSaved) {
    RequestState(GameState::Win);
  } else if (LevelData::LimitAmount() <= 0 && state == GameState::Playing && !newBall) {
    RequestState(GameState::GameOver);
  }
}

float mainscript::ProgressFraction() {
  // Kept in this shape on purpose: it is score / star3, and not a number when
  // star1 is 0; the bar copes with that.
  const float s = static_cast<float>(score);
  const float star1 = static_cast<float>(LevelData::star1);
  const float star3 = static_cast<float>(LevelData::star3);
  return s * 100.0f / ((star1 / (star1 * 100.0f / star3)) * 100.0f) / 100.0f;
}

void mainscript::UpdateProgressBar() {
  // The score bar of the HUD takes ProgressFraction() once it exists.
}

void mainscript::UpdateStars() {
  const int thresholds[3] = {LevelData::star1, LevelData::star2, LevelData::star3};
  for (int i = 0; i < 3; ++i) {
    // Stars only ever rise during a level.
    if (score >= thresholds[i] && stars < i + 1) stars = i + 1;
    if (score >= thresholds[i] && starsObject[i]) starsObject[i]->SetActive(true);
  }
}

// ---------------------------------------------------------------------------
// Grid moves
// ---------------------------------------------------------------------------

void mainscript::dropDown() {
  dropingDown = true;
  TakeSnapshot();
  for (const ObjectRef& object : fixedBalls) {
    if (object && object->layer() == kBallLayer) DropBallOneRow(object.get());
  }
  AddRowOfBalls();
}

void mainscript::dropUp() {
  if (dropingDown) return;
  AddCellRow();
  dropingDown = true;
  if (GameObject* meshes = platform::Engine::Get().Find("-Meshes")) {
    platform::Tween::MoveBy(*meshes, Vec3{0, kDropUpHeight, 0}, kDropUpTime);
    // The tween's completion message goes to the moved object, so the
    // controller schedules its own for the same moment.
    Invoke("OnMoveFinished", kDropUpTime);
  }
}

void mainscript::TakeSnapshot() {
  fixedBalls.clear();
  for (GameObject* object : platform::Engine::Get().ActiveObjects()) fixedBalls.emplace_back(object);
}

// ---------------------------------------------------------------------------
// Colours in play
// ---------------------------------------------------------------------------

void mainscript::GetColorsInGame() {
  colorsDict.clear();
  if (!Balls) return;
  int nextKey = 0;
  for (GameObject* child : Balls->transform().children()) {
    const std::string& tag = child->tag();
    if (tag == "chicken" || tag == "empty" || tag == "Ball") continue;
    // Special balls carry tags that name no colour; they add nothing.
    const std::optional<BallColor> color = BallColorFromName(tag);
    if (!color || static_cast<int>(*color) > static_cast<int>(BallColor::random)) continue;
    if (ContainsColor(*color)) continue;
    colorsDict[nextKey++] = *color;
  }
}

bool mainscript::ContainsColor(BallColor color) {
  for (const auto& [key, value] : colorsDict) {
    if (value == color) return true;
  }
  return false;
}

void mainscript::SetColorsForNewBall() {
  GameObject* catapultBall = CatapultBall();
  if (!catapultBall || colorsDict.empty()) return;
  RecolourIfGone(catapultBall);
}

Routine mainscript::CheckColors() {
  GetColorsInGame();
  for (;;) {
    co_await platform::WaitForEndOfFrame();
    SetColorsForNewBall();
    GetColorsInGame();
  }
}

GameObject* mainscript::createFirstBall(Vec3 vector3) { return CreateCatapultBall(vector3); }

// ---------------------------------------------------------------------------
// Methods by name
// ---------------------------------------------------------------------------

bool mainscript::CallMethod(std::string_view method) {
  static const platform::NamedMethods<mainscript> methods{
      {"OnMoveFinished", &mainscript::OnMoveFinished},
      {"dropDown", &mainscript::dropDown},
      {"dropUp", &mainscript::dropUp},
      {"destroyAllballs", &mainscript::destroyAllballs},
      {"ChangeBoost", &mainscript::ChangeBoost}};
  return methods.Call(*this, method);
}

// ---------------------------------------------------------------------------
// Calls into the ball and grid classes
// ---------------------------------------------------------------------------

void mainscript::FindGridBuilder() {
  if (GameObject* creator = platform::Engine::Get().Find("Creator")) {
    creatorBall = creator->GetComponent<::creatorBall>();
  }
}

void mainscript::MatchSettledShot(GameObject* shot) {
  if (ball* b = shot->GetComponent<ball>()) b->checkNearestColor();
}

void mainscript::DropBallOneRow(GameObject* gridBall) {
  if (bouncer* b = gridBall->GetComponent<bouncer>()) b->dropDown();
}

void mainscript::AddRowOfBalls() {
  if (creatorBall) creatorBall->createRow(0);
}

void mainscript::AddCellRow() {
  if (creatorBall) creatorBall->AddMesh();
}

GameObject* mainscript::CatapultBall() const {
  if (!boxCatapult) return nullptr;
  const Grid* catapult = boxCatapult->GetComponent<Grid>();
  return catapult ? catapult->Busy() : nullptr;
}

void mainscript::RecolourIfGone(GameObject* catapultBall) {
  ColorBallScript* look = catapultBall->GetComponent<ColorBallScript>();
  if (!look || ContainsColor(look->mainColor)) return;
  const int key = platform::Random::Range(0, static_cast<int>(colorsDict.size()));
  look->SetColor(colorsDict[key]);
}

GameObject* mainscript::CreateCatapultBall(Vec3 position) {
  // The builder draws the colour from the field's colours while the level is played.
  return creatorBall ? creatorBall->createBall(position, BallColor::random, true, 1) : nullptr;
}

// ---------------------------------------------------------------------------
// Score and combo (filled in by the scoring work)
// ---------------------------------------------------------------------------

void mainscript::SetComboCount(int value) { ComboCount_ = value; }

void mainscript::PopupScore(int value, Vec3 /*pos*/) { score += value; }

void mainscript::DestroyBugs() {}

void mainscript::destroy(GameObject* obj) {
  if (!obj) return;
  // Off the ball layer, so grid queries no longer see the popping ball.
  if (obj->name().starts_with("ball")) obj->SetLayer(kPoppedLayer);
  bounceCounter = 0;
  if (ball* b = obj->GetComponent<ball>()) {
    b->SetDestroyed(true);
    b->growUp();
  }
}

void mainscript::destroy(const ObjectList& b) {
  bounceCounter = 0;
  for (const ObjectRef& object : b) {
    if (!object) continue;
    if (object->name().starts_with("ball")) object->SetLayer(kPoppedLayer);
    ball* cutOff = object->GetComponent<ball>();
    if (cutOff && !cutOff->Destroyed()) cutOff->StartFall();
  }
  CheckFreeChicken();
}

// ---------------------------------------------------------------------------
// Field aids (filled in by the field-aids work)
// ---------------------------------------------------------------------------

void mainscript::ChangeBoost() {}

void mainscript::SwitchLianaBoost() {
  ElectricBoost = !ElectricBoost;
  if (ElectricLiana) ElectricLiana->SetActive(ElectricBoost);
}

Routine mainscript::startBonusLiana() { co_return; }
Routine mainscript::startBonusScore() { co_return; }
Routine mainscript::startButterfly() { co_return; }
Routine mainscript::ShowArrows() { co_return; }

// ---------------------------------------------------------------------------
// Clean-up and field checks (filled in by the clean-up work)
// ---------------------------------------------------------------------------

void mainscript::CheckFreeChicken() {}

Routine mainscript::CheckFreeChickenCor() { co_return; }

void mainscript::CheckLosing() { TakeSnapshot(); }

void mainscript::CheckBallsBorderCross() {}

// Until the support search and the scroll come, the clean-up only ends the
// shot, so the next one can be launched.
Routine mainscript::destroyAloneBall() {
  newBall2 = nullptr;
  co_await platform::WaitForSeconds(std::max(kMinCleanUpWait, countOfPreparedToDestroy / kPopsPerSecondOfWait));
  destringAloneBall = false;
  dropingDown = false;
  co_await platform::WaitForNextFrame();
  GetColorsInGame();
  newBall = nullptr;
  SetColorsForNewBall();
}

void mainscript::destroyAllballs() {
  if (!Balls) return;
  // A copy: popping may move balls out of the container.
  std::vector<ObjectRef> children(Balls->transform().children().begin(),
                                  Balls->transform().children().end());
  for (const ObjectRef& child : children) {
    if (child && !child->CompareTag("chicken")) destroy(child.get());
  }
  CheckFreeChicken();
}

void mainscript::connectNearBallsGlobal() { TakeSnapshot(); }

Routine mainscript::getBallsForMesh() { co_return; }

bool mainscript::findInArray(const ObjectList& b, const GameObject* destObj) {
  if (!destObj) return false;
  for (const ObjectRef& object : b) {
    if (object.get() == destObj) return true;
  }
  return false;
}
