#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/NamedMethods.h"
#include "platform/Ref.h"
#include "platform/Resources.h"
#include "platform/Routine.h"
#include "session/FieldValues.h"
#include "session/LevelSession.h"
#include "vocabulary/BallColor.h"

class LatticeNeighbours;

class Bug;
class creatorBall;

// The field controller of a level, on the main camera. It holds what the ball,
// the catapult, the pots, the spiders and the HUD share, and each frame it
// resolves the settled shot, runs the delayed re-link, tests the end of the
// level and fills the score bar. The class-wide score, StopControl and
// colorsDict are FieldValues', where the balls and the HUD reach them.
class mainscript : public platform::Behaviour, public FieldValues {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;
  using ObjectList = std::vector<ObjectRef>;

  // --- Class-wide ---
  static inline platform::Ref<mainscript> Instance;
  static inline int stage = 1;

  // The class-wide values back to those of a fresh start (the score, the stage,
  // the touch flag, the colours), for test fixtures; a level sets each afresh
  // as its controller wakes and starts.
  static void ResetClassState();

  // The HUD's target counter: rescued targets, the chicken and target markers fly there.
  static constexpr platform::Vec3 kTargetCounterPos = LevelSession::kTargetCounterPos;

  // Binds the values marked as in the level session to the one made before it.
  mainscript();

  // --- The level's shared values ---
  // In the level session, as the grid builder reads it.
  int& currentLevel;
  // Shots in a row that popped nothing; in the level session, as are the
  // fields of the balls below bound by reference.
  int& bounceCounter;
  ObjectList fixedBalls;
  // The catapult's slots live in the level session (see LevelSession).
  ObjectRef& checkBall;
  ObjectRef& newBall;
  ObjectRef& newBall2;
  int revertButterFly = 1;
  int& arraycounter;
  // Balls the support search of the running clean-up has already seen.
  ObjectList& controlArray;
  bool destringAloneBall = false;
  bool& dropingDown;
  // Game time of the delayed grid re-link; 0 means none is pending.
  float& dropDownTime;
  // In the level session.
  bool& isPaused;
  bool noSound = false;
  bool& gameOver;
  // In the level session, as are the aids' state and the sound counters below.
  bool& arcadeMode;
  bool& ElectricBoost;
  int& doubleScore;
  // The borders, in the level session.
  float& bottomBorder;
  float& topBorder;
  float& leftBorder;
  float& rightBorder;
  float& gameOverBorder;
  // The walls' extent: a shot beyond it has left the world, whatever the field.
  float& worldTop;
  float& worldSide;
  float ArcadedropDownTime = 0;
  // In the level session.
  ObjectRef& boxCatapult;
  ObjectRef boxFirst;
  ObjectRef boxSecond;
  ObjectRef ElectricLiana;
  platform::Template BonusLiana;
  platform::Template BonusScore;
  platform::Ref<::creatorBall> creatorBall;
  ObjectRef& TopBorder;
  // The grid balls' container, "-Ball".
  ObjectRef& Balls;
  // Balls already reached by the current hit animation wave.
  ObjectList& animTable;
  ObjectRef FireEffect;
  // The target counters, in the level session.
  int& TotalTargets;
  // Size of the group the last shot popped; the clean-up waits longer for big ones.
  int& countOfPreparedToDestroy;
  int& bugSounds;
  int& potSounds;
  platform::Template popupScore;
  int& TargetCounter;
  std::array<ObjectRef, 3> starsObject;
  int stars = 0;
  ObjectRef& perfect;
  ObjectRef arrows;
  // Where the last popping group was hit; new spiders come from there.
  platform::Vec3& lastBall;

  // --- Score and combo ---
  static int Score() { return score; }
  static void SetScore(int value) { score = value; }
  int ComboCount() const { return ComboCount_; }
  void SetComboCount(int value);
  int TargetCounter1() const { return TargetCounter; }
  void SetTargetCounter1(int value) { TargetCounter = value; }
  void PopupScore(int value, platform::Vec3 pos);
  void DestroyBugs();
  void destroy(platform::GameObject* obj);
  void destroy(const ObjectList& b);
  // The score bar's fill: score / star3 (not a number when star1 is 0).
  static float ProgressFraction();
  // Stub: will play the pop sound when a group leaves the field.
  void playPop() {}
  // Stub: will show the field's burst where a ball popped.
  void explode(platform::GameObject* /*obj*/) {}

  // --- Colours in play ---
  void GetColorsInGame();
  void SetColorsForNewBall();
  platform::Routine CheckColors();
  platform::GameObject* createFirstBall(platform::Vec3 vector3);

  // --- Field aids ---
  void ChangeBoost();
  void SwitchLianaBoost();
  platform::Routine startBonusLiana();
  platform::Routine startBonusScore();
  platform::Routine startButterfly();
  platform::Routine ShowArrows();
  // A level starts with the electric vine off.
  void ResetFieldAids();

  // --- Clean-up and field checks ---
  void CheckFreeChicken();
  // Whatever popped a ball (a blast, a burn, a swallow), the wheel's last one frees the chicken.
  void CheckFreeChickenAfterPop();
  platform::Routine CheckFreeChickenCor();
  void CheckLosing();
  void CheckBallsBorderCross();
  platform::Routine destroyAloneBall();
  void destroyAllballs();
  void connectNearBallsGlobal();
  // The same as connectNearBallsGlobal on a field fresh from the lattice.
  void connectNearBallsOnLattice(const LatticeNeighbours& lattice);
  platform::Routine getBallsForMesh();
  static bool findInArray(const ObjectList& b, const platform::GameObject* destObj);

  // --- Grid moves ---
  void dropDown();
  void dropUp();
  void OnMoveFinished() { dropingDown = false; }

  // --- Hooks ---
  void Awake() override;
  void Start() override;
  void Update() override;
  bool CallMethod(std::string_view method) override;

 private:
  void UpdateSound();
  void ResolveSettledShot();
  void RunArcadeDrop();
  void RunDelayedRelink();
  void TestEndOfLevel();
  void UpdateProgressBar();
  void UpdateStars();
  static bool IsPlayingOrWaitingForChicken();
  void TakeSnapshot();
  static bool ContainsColor(BallColor color);
  static std::vector<Bug*> SpidersOnTheirPlaces();
  static ObjectList ChildrenOf(const platform::GameObject& parent);
  // No coloured ball left under "-Ball": only the chicken, flying and popped balls.
  bool OnlyTheChickenIsLeft() const;
  bool IsSearchStart(const ObjectRef& candidate) const;
  // After the clean-up: the scroll of a hanging field, the border check of a wheel.
  void ScrollOrTrimField();
  // The calls into the ball and grid classes.
  void FindGridBuilder();
  // The level session's news that this controller answers.
  void AnswerTheSession();
  // The grid builder's requests (mainscriptLevelSignals.cpp).
  void AnswerLevelSignals();
  // The balls' requests (mainscriptBallSignals.cpp).
  void AnswerBallSignals();
  // The field's requests (mainscriptFieldSignals.cpp).
  void AnswerFieldSignals();
  void MatchSettledShot(platform::GameObject* shot);
  static void DropBallOneRow(platform::GameObject* gridBall);
  void AddRowOfBalls();
  void AddCellRow();
  platform::GameObject* CatapultBall() const;
  static void RecolourIfGone(platform::GameObject* catapultBall);
  platform::GameObject* CreateCatapultBall(platform::Vec3 position);
  // Where score labels float: found by name once, again only when it is gone or hidden.
  platform::GameObject* ScoreLabelHolder();

  // The property ComboCount, in the level session; named apart because a
  // leading underscore and a capital are reserved in C++.
  int& ComboCount_;
  // Clean-ups not finished yet. A popped shot reads as no shot at all, so the
  // loss test also waits for these: the pops may still free the last targets.
  int cleanUpsRunning_ = 0;
  ObjectRef scoreLabelHolder_;
};
