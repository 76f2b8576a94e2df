#pragma once

#include <limits>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Signal.h"
#include "vocabulary/GameState.h"

class LatticeNeighbours;

// One level's state, shared by the balls, the field and the controllers above
// them. The game scene makes it with the level and it goes with the level:
// nothing of it outlives the scene. The files below the controllers read it
// and raise its signals; the controllers answer them.
class LevelSession : public platform::Behaviour {
 public:
  // The session of the level in play (the one made last); none outside a level.
  static LevelSession* Current() { return current_.get(); }

  // Current from its making on, so the controllers made beside it in the same
  // scene build can bind to it before anything wakes.
  LevelSession() { current_ = this; }

  // --- Score and combo ---
  // Shots in a row that popped a group; a miss sets it back to 0.
  int comboCount = 0;

  // --- The borders of the field, set by the game scene ---
  float bottomBorder = 0;
  float topBorder = 0;
  float leftBorder = 0;
  float rightBorder = 0;
  float gameOverBorder = 0;

  // --- The targets: how many the level has, how many are reached ---
  int TotalTargets = 0;
  int TargetCounter = 0;

  // --- The catapult ---
  // The shot in flight, until the post-shot clean-up ends; while set the level cannot be lost.
  platform::Ref<platform::GameObject> newBall;
  // The same shot, until its clean-up starts.
  platform::Ref<platform::GameObject> newBall2;
  // The shot that has just settled; resolved by the next frame of play.
  platform::Ref<platform::GameObject> checkBall;
  // While set, no box takes, makes or releases a ball (the queue swap runs).
  // A new level starts without it, whatever the last one left.
  bool waitForAnim = false;
  // A paused field: the balls and butterflies made meanwhile start still.
  bool isPaused = false;
  // Fireworks shown this level; only the first few make a sound.
  int fireworks = 0;

  // --- The game status ---
  GameState GameStatus() const { return gameStatus_; }
  // Asks for a new status: the level's state machine applies its rules and
  // stores the status it settles on.
  void SetGameStatus(GameState value);
  // Only for the state machine answering gameStatusAsked.
  void StoreGameStatus(GameState value) { gameStatus_ = value; }
  platform::Signal<GameState> gameStatusAsked;

  // --- News for the field controller ---
  // A ball left the field or a group popped: the chicken may be free.
  platform::Signal<> chickenCheckAsked;
  // Any pop at all (a blast, a burn, a swallow): the wheel's last ball frees the chicken.
  platform::Signal<> chickenCheckAfterPopAsked;
  // A shot joined the grid: the cells and neighbours are linked again.
  platform::Signal<> relinkAsked;
  // Points to float up where they were won.
  platform::Signal<int, platform::Vec3> scorePopupAsked;
  // A special cleared balls: what hangs loose now falls.
  platform::Signal<> cleanUpAsked;

  // --- Asked by the levels ---
  // The level opened from the map; the field controller sets it as it wakes.
  int currentLevel = 1;
  // The level is read: the tutorial's picture gets ready before the field is built.
  void GetPreTutorialReady();
  platform::Signal<> preTutorialAsked;
  // The level could not be read: the map shows this notice once it is back.
  void PostLevelNotice(const std::string& notice);
  platform::Signal<const std::string&> levelNoticeAsked;
  // A fresh field's balls are placed: each is linked to its neighbours on the lattice.
  void LinkLattice(const LatticeNeighbours& lattice);
  platform::Signal<const LatticeNeighbours&> latticeLinkAsked;

  // --- Asked by the balls ---
  // The HUD's target counter: rescued targets, the chicken and target markers fly there.
  static constexpr platform::Vec3 kTargetCounterPos{2.3f, 6.0f, 0};
  // The grid balls' container, "-Ball", and the grid's top edge, "TopBorder".
  platform::Ref<platform::GameObject> Balls;
  platform::Ref<platform::GameObject> TopBorder;
  // The banner a big group may show.
  platform::Ref<platform::GameObject> perfect;
  // The walls' extent: a shot beyond it has left the world, whatever the field.
  float worldTop = std::numeric_limits<float>::max();
  float worldSide = std::numeric_limits<float>::max();
  bool gameOver = false;
  // Game time of the delayed grid re-link; 0 means none is pending. A shot
  // flies on unregulated until then.
  float dropDownTime = 0;
  // Shots in a row that popped nothing.
  int bounceCounter = 0;
  // Size of the group the last shot popped; the clean-up waits longer for big ones.
  int countOfPreparedToDestroy = 0;
  bool dropingDown = false;
  // Where the last popping group was hit; new spiders come from there.
  platform::Vec3 lastBall{0, 0, 0};
  // Balls already reached by the current hit animation wave.
  std::vector<platform::Ref<platform::GameObject>> animTable;
  // Balls the support search of the running clean-up has already seen, and its steps.
  std::vector<platform::Ref<platform::GameObject>> controlArray;
  int arraycounter = 0;

  // Asks for a new combo count: the field controller stores it and plays its effects.
  void SetComboCount(int value);
  platform::Signal<int> comboCountAsked;
  // The next ball of the catapult's queue, made at `at` by the grid builder.
  platform::GameObject* MakeCatapultBall(platform::Vec3 at);
  platform::Signal<platform::Vec3, platform::GameObject*&> catapultBallAsked;
  // A grid ball of a random colour at `at`, in place of one that goes.
  // False when no grid builder answers.
  bool MakeGridBall(platform::Vec3 at);
  platform::Signal<platform::Vec3> gridBallAsked;
  // The grid cells' colliders: on while a stopped shot looks for its cell, off after.
  void SetGridColliders(bool on);
  platform::Signal<bool> gridCollidersAsked;
  // A shot took its cell on a turning field: the wheel turns by the shot's aim.
  void TurnWheel(platform::Vec3 aim, platform::Vec3 at);
  platform::Signal<platform::Vec3, platform::Vec3> wheelTurnAsked;
  // The colours still on the field counted again (FieldValues::colorsDict).
  void RefreshFieldColours();
  platform::Signal<> fieldColoursAsked;
  // Balls a special cut loose fall, and the chicken may be free.
  void DropCutOff(const std::vector<platform::Ref<platform::GameObject>>& balls);
  platform::Signal<const std::vector<platform::Ref<platform::GameObject>>&> cutOffFallAsked;
  // A ball popped one by one: the field may show its burst there.
  platform::Signal<platform::GameObject*> burstAsked;

  // --- Asked by the menus ---
  // A tap skipped the win sequence: the won panel shows its result without counting up.
  platform::Signal<> winCountUpSkipAsked;

  // --- Asked by the field ---
  // The catapult's box: the ball in it is the next shot.
  platform::Ref<platform::GameObject> boxCatapult;
  // Spider strikes and pot catches that sounded in the last moment: a burst
  // of them plays only its first few sounds.
  int bugSounds = 0;
  int potSounds = 0;
  // The pots pay this many times their points (twice while a long combo runs).
  int doubleScore = 1;
  // The electric vine is on.
  bool ElectricBoost = false;
  // An arcade level: rows come on a timer and the butterflies fly faster.
  bool arcadeMode = false;
  // The swap button: the catapult ball changes place with the next one.
  void SwapCatapultBall();
  platform::Signal<> boostChangeAsked;
  // A shot caught the vine bonus while the vine was off: it turns on.
  void SwitchVine();
  platform::Signal<> lianaBoostAsked;
  // The strongest spider, struck, drops an extra ball from `at`.
  void DropSpiderBall(platform::Vec3 at);
  platform::Signal<platform::Vec3> spiderBallAsked;

 private:
  static inline platform::Ref<LevelSession> current_;
  GameState gameStatus_ = GameState::Playing;
};
