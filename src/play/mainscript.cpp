#include "play/mainscript.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "balls/ColorBallScript.h"
#include "balls/Grid.h"
#include "balls/LatticeNeighbours.h"
#include "balls/SupportSearch.h"
#include "balls/ball.h"
#include "balls/bouncer.h"
#include "field/Bug.h"
#include "field/ProgressBarScript.h"
#include "levels/LevelData.h"
#include "levels/creatorBall.h"
#include "platform/AnimationCurve.h"
#include "platform/AudioSource.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/Physics2D.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "progress/InitScript.h"
#include "session/LevelSession.h"
#include "sound/SoundBase.h"
#include "vocabulary/FieldStats.h"
#include "vocabulary/GameLayers.h"
#include "vocabulary/ObjectNames.h"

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
constexpr int kBallLayer = GameLayers::kBall;
constexpr int kPoppedLayer = GameLayers::kDefault;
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
// Only a ball with one to six neighbours starts a support search.
constexpr std::size_t kMinSearchNeighbours = 1;
constexpr std::size_t kMaxSearchNeighbours = 6;
// The controller's cell re-link looks this close around each cell, then rests.
constexpr float kRelinkRadius = 0.1f;
constexpr float kRelinkWait = 0.2f;

// Combo: one clip per step up to the sixth, which also doubles the pots.
constexpr int kComboClips = 6;
constexpr int kDoubleScoreCombo = 6;
// A miss sends this many spiders away.
constexpr int kSpidersSentAway = 2;
// Seconds a floating score label lives.
constexpr float kPopupScoreLifetime = 1.0f;

// The chicken check waits for the last pops and falls before it looks.
constexpr float kChickenCheckWait = 1.5f;
// The freed chicken dips, then flies up to the top right and spins.
constexpr float kChickenFlightTime = 0.5f;
constexpr float kChickenDipTime = 0.2f;
constexpr float kChickenDipDepth = 1.0f;
constexpr float kChickenFlightEnds = 0.6f;
constexpr float kChickenSpinPerFrame = -10.0f;

GameState CurrentState() { return LevelSession::Current()->GameStatus(); }

void RequestState(GameState state) { LevelSession::Current()->SetGameStatus(state); }

}  // namespace

// ---------------------------------------------------------------------------
// Creation and start
// ---------------------------------------------------------------------------

void mainscript::ResetClassState() {
  score = 0;
  stage = 1;
  StopControl = false;
  colorsDict.clear();
}

namespace {

LevelSession& MadeSession() {
  LevelSession* session = LevelSession::Current();
  assert(session && "the game scene makes the level session before the field controller");
  return *session;
}

}  // namespace

mainscript::mainscript()
    : currentLevel(MadeSession().currentLevel),
      bounceCounter(MadeSession().bounceCounter),
      checkBall(MadeSession().checkBall),
      newBall(MadeSession().newBall),
      newBall2(MadeSession().newBall2),
      arraycounter(MadeSession().arraycounter),
      controlArray(MadeSession().controlArray),
      dropingDown(MadeSession().dropingDown),
      dropDownTime(MadeSession().dropDownTime),
      isPaused(MadeSession().isPaused),
      gameOver(MadeSession().gameOver),
      arcadeMode(MadeSession().arcadeMode),
      ElectricBoost(MadeSession().ElectricBoost),
      doubleScore(MadeSession().doubleScore),
      bottomBorder(MadeSession().bottomBorder),
      topBorder(MadeSession().topBorder),
      leftBorder(MadeSession().leftBorder),
      rightBorder(MadeSession().rightBorder),
      gameOverBorder(MadeSession().gameOverBorder),
      worldTop(MadeSession().worldTop),
      worldSide(MadeSession().worldSide),
      boxCatapult(MadeSession().boxCatapult),
      TopBorder(MadeSession().TopBorder),
      Balls(MadeSession().Balls),
      animTable(MadeSession().animTable),
      TotalTargets(MadeSession().TotalTargets),
      countOfPreparedToDestroy(MadeSession().countOfPreparedToDestroy),
      bugSounds(MadeSession().bugSounds),
      potSounds(MadeSession().potSounds),
      TargetCounter(MadeSession().TargetCounter),
      perfect(MadeSession().perfect),
      lastBall(MadeSession().lastBall),
      ComboCount_(MadeSession().comboCount) {}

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
  AnswerTheSession();
}

void mainscript::AnswerTheSession() {
  LevelSession* session = LevelSession::Current();
  assert(session && "the game scene makes the level session before the field controller");
  session->chickenCheckAsked.Connect(*this, [this] { CheckFreeChicken(); });
  session->chickenCheckAfterPopAsked.Connect(*this, [this] { CheckFreeChickenAfterPop(); });
  session->relinkAsked.Connect(*this, [this] { connectNearBallsGlobal(); });
  session->scorePopupAsked.Connect(
      *this, [this](int value, platform::Vec3 pos) { PopupScore(value, pos); });
  session->cleanUpAsked.Connect(*this, [this] { StartCoroutine(destroyAloneBall()); });
  AnswerLevelSignals();
  AnswerBallSignals();
  AnswerFieldSignals();
}

void mainscript::Start() {
  // The scene wires these; a missing one is a mistake in the scene, not a game state.
  assert(Balls && "the scene wires the grid balls' container, \"-Ball\"");
  assert(TopBorder && "the scene wires \"TopBorder\"");
  assert(boxCatapult && boxSecond && "the scene wires the catapult's boxes");
  assert(creatorBall && "the scene builds the grid builder, \"Creator\"");
  assert(FireEffect && popupScore && "the scene wires the combo's fire and the score label");
  assert(ElectricLiana && arrows && perfect && BonusLiana && BonusScore &&
         "the scene wires the field's aids");
  assert(platform::Engine::Get().Find(object_names::kMeshesParent) &&
         platform::Engine::Get().Find(object_names::kSpiders) &&
         platform::Engine::Get().Find(object_names::kCanvasScore) &&
         "the scene builds \"-Meshes\", \"Spiders\" and \"CanvasScore\"");
  Instance = this;
  StartCoroutine(CheckColors());
  ResetFieldAids();
  score = 0;
  FieldStats::Reset();
  if (platform::Prefs::GetInt(InitScriptName::InitScript::Keys::noSound, 0) == 1) noSound = true;
  RequestState(GameState::BlockedGame);
  // A boost spent in the level turns the ball waiting in the catapult.
  InitScriptName::InitScript::SetCatapultBoostHook(*this, [this](BoostType boostType) {
    GameObject* ready = CatapultBall();
    ball* boosted = ready ? ready->GetComponent<ball>() : nullptr;
    if (!boosted) return false;
    boosted->SetBoost(boostType);
    return true;
  });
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
  } else if (LevelData::LimitAmount() <= 0 && state == GameState::Playing && !newBall &&
             cleanUpsRunning_ == 0) {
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
  ProgressBarScript::Instance->UpdateDisplay(ProgressFraction());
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
  GameObject* meshes = platform::Engine::Get().Find(object_names::kMeshesParent);
  platform::Tween::MoveBy(*meshes, Vec3{0, kDropUpHeight, 0}, kDropUpTime);
  // The tween's completion message goes to the moved object, so the
  // controller schedules its own for the same moment.
  Invoke("OnMoveFinished", kDropUpTime);
}

void mainscript::TakeSnapshot() {
  fixedBalls.clear();
  for (GameObject* object : platform::Engine::Get().ActiveObjects())
    fixedBalls.emplace_back(object);
}

// ---------------------------------------------------------------------------
// Colours in play
// ---------------------------------------------------------------------------

void mainscript::GetColorsInGame() {
  colorsDict.clear();
  int nextKey = 0;
  for (GameObject* child : Balls->transform().children()) {
    const std::string& tag = child->tag();
    if (tag == tags::kChicken || tag == tags::kEmpty || tag == tags::kBall) continue;
    // A popped ball lingers for its effect, but its colour has left the field.
    if (const ball* held = child->GetComponent<ball>(); held && held->Destroyed()) continue;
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
  if (GameObject* creator = platform::Engine::Get().Find(object_names::kCreator)) {
    creatorBall = creator->GetComponent<::creatorBall>();
  }
}

void mainscript::MatchSettledShot(GameObject* shot) {
  if (ball* b = shot->GetComponent<ball>()) b->checkNearestColor();
}

void mainscript::DropBallOneRow(GameObject* gridBall) {
  if (bouncer* b = gridBall->GetComponent<bouncer>()) b->dropDown();
}

void mainscript::AddRowOfBalls() { creatorBall->createRow(0); }

void mainscript::AddCellRow() { creatorBall->AddMesh(); }

GameObject* mainscript::CatapultBall() const {
  const Grid* catapult = boxCatapult->GetComponent<Grid>();
  return catapult ? catapult->Busy() : nullptr;
}

void mainscript::RecolourIfGone(GameObject* catapultBall) {
  ColorBallScript* look = catapultBall->GetComponent<ColorBallScript>();
  // A boost ball has no colour to lose.
  if (catapultBall->CompareTag(tags::kBall)) return;
  if (!look || ContainsColor(look->mainColor)) return;
  const int key = platform::Random::Range(0, static_cast<int>(colorsDict.size()));
  look->SetColor(colorsDict[key]);
}

GameObject* mainscript::CreateCatapultBall(Vec3 position) {
  // The builder draws the colour from the field's colours while the level is played.
  return creatorBall->createBall(position, BallColor::random, true, 1);
}

// ---------------------------------------------------------------------------
// Score and combo
// ---------------------------------------------------------------------------

void mainscript::SetComboCount(int value) {
  ComboCount_ = value;
  if (value < 1) {
    // A miss ends the run: spiders leave and the pots count single again.
    DestroyBugs();
    FireEffect->SetActive(false);
    doubleScore = 1;
    return;
  }
  SoundBase::Play(&SoundBase::combo,
                  static_cast<std::size_t>(std::clamp(value - 1, 0, kComboClips - 1)));
  creatorBall->CreateBug(lastBall, value);
  if (value >= kDoubleScoreCombo) {
    SoundBase::Play(&SoundBase::combo, static_cast<std::size_t>(kComboClips - 1));
    FireEffect->SetActive(true);
    doubleScore = 2;
  }
}

void mainscript::PopupScore(int value, Vec3 pos) {
  score += value;
  GameObject* label = platform::Instantiate(popupScore, pos, platform::Quaternion::Identity());
  // Every text of the label shows the points (a label may draw a shadow copy).
  for (auto* text : label->GetComponentsInChildren<platform::TextMesh>(true)) {
    text->SetText(std::to_string(value));
  }
  GameObject* holder = ScoreLabelHolder();
  label->transform().SetParent(&holder->transform(), true);
  label->transform().SetLocalScale({1, 1, 1});
  platform::Destroy(label, kPopupScoreLifetime);
}

GameObject* mainscript::ScoreLabelHolder() {
  // A big fall lands hundreds of balls in the pots; a search of the scene for each was felt.
  GameObject* holder = scoreLabelHolder_.get();
  if (!holder || !holder->activeInHierarchy() || holder->destroyRequested()) {
    holder = platform::Engine::Get().Find(object_names::kCanvasScore);
    scoreLabelHolder_ = holder;
  }
  return holder;
}

void mainscript::DestroyBugs() {
  // The picked spider leaves its place at once, so the second pick is another one.
  for (int i = 0; i < kSpidersSentAway; ++i) {
    std::vector<Bug*> present = SpidersOnTheirPlaces();
    if (present.empty()) return;
    const int pick = platform::Random::Range(0, static_cast<int>(present.size()));
    present[static_cast<std::size_t>(pick)]->MoveOut();
  }
}

std::vector<Bug*> mainscript::SpidersOnTheirPlaces() {
  std::vector<Bug*> present;
  GameObject* places = platform::Engine::Get().Find(object_names::kSpiders);
  for (GameObject* place : places->transform().children()) {
    if (place->transform().childCount() == 0) continue;
    if (Bug* spider = place->transform().GetChild(0)->gameObject().GetComponent<Bug>()) {
      present.push_back(spider);
    }
  }
  return present;
}

void mainscript::destroy(GameObject* obj) {
  if (!obj) return;
  // Off the ball layer, so grid queries no longer see the popping ball.
  if (obj->name().starts_with(object_names::kBallNamePrefix)) obj->SetLayer(kPoppedLayer);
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
    if (object->name().starts_with(object_names::kBallNamePrefix)) object->SetLayer(kPoppedLayer);
    ball* cutOff = object->GetComponent<ball>();
    if (cutOff && !cutOff->Destroyed()) cutOff->StartFall();
  }
  CheckFreeChicken();
}

// The field aids (swap, vine, timed extras) are in mainscriptFieldAids.cpp.

// ---------------------------------------------------------------------------
// Clean-up and field checks
// ---------------------------------------------------------------------------

void mainscript::CheckFreeChicken() {
  // The check holds WaitForChicken while it runs, so only one runs at a time.
  if (LevelData::mode == ModeGame::Rounded && CurrentState() == GameState::Playing) {
    StartCoroutine(CheckFreeChickenCor());
  }
}

void mainscript::CheckFreeChickenAfterPop() {
  if (LevelData::mode == ModeGame::Rounded && OnlyTheChickenIsLeft()) CheckFreeChicken();
}

Routine mainscript::CheckFreeChickenCor() {
  RequestState(GameState::WaitForChicken);
  co_await platform::WaitForSeconds(kChickenCheckWait);
  if (LevelData::mode != ModeGame::Rounded || !OnlyTheChickenIsLeft()) {
    GetColorsInGame();
    RequestState(GameState::Playing);
    co_return;
  }
  RequestState(GameState::WaitForChicken);
  // Counted before the flight: the level is won on the next frame, mid-flight.
  ++TargetCounter;
  const ObjectRef chicken = platform::Engine::Get().FindWithTag(tags::kChicken);
  if (!chicken) co_return;
  if (auto* look = chicken->GetComponent<platform::SpriteRenderer>()) {
    look->sortingLayerName = "UI layer";
  }
  const Vec3 from = chicken->transform().position();
  const platform::AnimationCurve flightX({{0, from.x}, {kChickenFlightTime, kTargetCounterPos.x}});
  platform::AnimationCurve flightY({{0, from.y}, {kChickenFlightTime, kTargetCounterPos.y}});
  // A short dip before it rises.
  flightY.AddKey(kChickenDipTime, from.y - kChickenDipDepth);
  const float startTime = platform::Time::time();
  float elapsed = 0;
  do {
    if (!chicken) co_return;
    elapsed = platform::Time::time() - startTime;
    chicken->transform().SetPosition({flightX.Evaluate(elapsed), flightY.Evaluate(elapsed), 0});
    chicken->transform().RotateZ(kChickenSpinPerFrame);
    co_await platform::WaitForEndOfFrame();
  } while (elapsed < kChickenFlightEnds);
  platform::Destroy(chicken.get());
}

bool mainscript::OnlyTheChickenIsLeft() const {
  for (const GameObject* child : Balls->transform().children()) {
    if (child->CompareTag(tags::kBall) || child->CompareTag(tags::kChicken)) continue;
    // A popped ball stays about a second with its colour tag, but holds nothing.
    const ball* held = child->GetComponent<ball>();
    if (held && held->Destroyed()) continue;
    return false;
  }
  return true;
}

void mainscript::CheckLosing() { TakeSnapshot(); }

void mainscript::CheckBallsBorderCross() {
  // A copy: a ball that crossed pops and may leave the container.
  const ObjectList children = ChildrenOf(*Balls);
  for (const ObjectRef& child : children) {
    if (!child) continue;
    if (ball* b = child->GetComponent<ball>()) b->CheckBallCrossedBorder();
  }
}

Routine mainscript::destroyAloneBall() {
  ++cleanUpsRunning_;
  newBall2 = nullptr;
  // Bigger groups take longer to pop; the support search waits for them.
  co_await platform::WaitForSeconds(std::max(
      kMinCleanUpWait, static_cast<float>(countOfPreparedToDestroy) / kPopsPerSecondOfWait));
  connectNearBallsGlobal();
  destringAloneBall = true;
  arraycounter = 0;
  ObjectList snapshot;
  for (GameObject* object : platform::Engine::Get().ActiveObjects()) snapshot.emplace_back(object);
  controlArray.clear();
  for (const ObjectRef& candidate : snapshot) {
    if (!IsSearchStart(candidate)) continue;
    // Each search gets a frame of its own, so a big field spreads its cost.
    co_await platform::WaitForEndOfFrame();
    if (!candidate) continue;
    ball* start = candidate->GetComponent<ball>();
    if (!start) continue;
    ObjectList cutOff;
    start->checkNearestBall(cutOff);
    if (!cutOff.empty()) destroy(cutOff);
  }
  destringAloneBall = false;
  StartCoroutine(getBallsForMesh());
  dropingDown = false;
  ScrollOrTrimField();
  co_await platform::WaitForNextFrame();
  GetColorsInGame();
  newBall = nullptr;
  --cleanUpsRunning_;
  SetColorsForNewBall();
}

bool mainscript::IsSearchStart(const ObjectRef& candidate) const {
  if (!candidate || candidate->layer() != kBallLayer) return false;
  if (findInArray(controlArray, candidate.get())) return false;
  const ball* b = candidate->GetComponent<ball>();
  if (!b) return false;
  const std::size_t neighbours = b->nearBalls.size();
  return neighbours >= kMinSearchNeighbours && neighbours <= kMaxSearchNeighbours;
}

void mainscript::ScrollOrTrimField() {
  const ModeGame mode = LevelData::mode;
  if (mode == ModeGame::Vertical || mode == ModeGame::Animals) {
    creatorBall->MoveLevelDown();
  } else if (mode == ModeGame::Rounded) {
    CheckBallsBorderCross();
  }
}

void mainscript::destroyAllballs() {
  // A copy: popping may move balls out of the container.
  const ObjectList children = ChildrenOf(*Balls);
  for (const ObjectRef& child : children) {
    if (child && !child->CompareTag(tags::kChicken)) destroy(child.get());
  }
  CheckFreeChicken();
}

mainscript::ObjectList mainscript::ChildrenOf(const GameObject& parent) {
  ObjectList children;
  for (GameObject* child : parent.transform().children()) children.emplace_back(child);
  return children;
}

void mainscript::connectNearBallsGlobal() {
  TakeSnapshot();
  // One search for the whole field: hundreds of balls asking one by one cost a frame.
  std::vector<ball*> balls;
  std::vector<platform::Vec2> centres;
  std::vector<ObjectList*> lists;
  for (const ObjectRef& object : fixedBalls) {
    if (!object || object->layer() != kBallLayer) continue;
    if (ball* b = object->GetComponent<ball>()) {
      balls.push_back(b);
      centres.push_back(b->transform().position().xy());
      lists.push_back(&b->nearBalls);
    }
  }
  SupportSearch::NearBallsAt(centres, lists);
  for (ball* b : balls) b->takeNearBalls();
}

void mainscript::connectNearBallsOnLattice(const LatticeNeighbours& lattice) {
  TakeSnapshot();
  lattice.ConnectAll();
}

Routine mainscript::getBallsForMesh() {
  std::vector<Grid*> grids;
  std::vector<platform::Vec2> centres;
  for (GameObject* cell : platform::Engine::Get().FindGameObjectsWithTag(tags::kMesh)) {
    if (Grid* grid = cell->GetComponent<Grid>()) {
      grids.push_back(grid);
      centres.push_back(cell->transform().position().xy());
    }
  }
  // One search for every cell: hundreds of cells asking one by one cost a frame.
  // Taking a cell moves nothing, so no answer depends on an earlier one.
  const std::vector<std::vector<platform::Collider2D*>> hits =
      platform::Physics2D::OverlapCircleAllAt(centres, kRelinkRadius, 1 << kBallLayer);
  for (std::size_t i = 0; i < grids.size(); ++i) {
    const GameObject* last = nullptr;
    for (platform::Collider2D* hit : hits[i]) {
      GameObject& occupant = hit->gameObject();
      // A ball's two shapes come one after the other; taking it twice changes nothing.
      if (&occupant == last) continue;
      last = &occupant;
      grids[i]->SetBusy(&occupant);
      if (bouncer* look = occupant.GetComponent<bouncer>()) look->offset = grids[i]->offset;
    }
  }
  co_await platform::WaitForSeconds(kRelinkWait);
}

bool mainscript::findInArray(const ObjectList& b, const GameObject* destObj) {
  if (!destObj) return false;
  for (const ObjectRef& object : b) {
    if (object.get() == destObj) return true;
  }
  return false;
}
