#pragma once

#include <string_view>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "session/LevelSession.h"
#include "vocabulary/GameState.h"

// The state of the level in play and the sequences that belong to its changes:
// the win, the loss and the short resume after a menu closes.
class GamePlay : public platform::Behaviour {
 public:
  // Set on creation as well as at start: the field controller sets BlockedGame
  // when it starts, whatever order the two objects start in.
  static inline platform::Ref<GamePlay> Instance;

  // The status lives in the level session; the files below ask it for a
  // change there, and this state machine answers.
  GameState GameStatus() const { return session_->GameStatus(); }
  // Applies the transition rules (routines, panels, ads), then stores the state.
  void SetGameStatus(GameState value);

  // Started only by SetGameStatus.
  platform::Routine WinAction();
  platform::Routine LoseAction();
  platform::Routine WaitAfterClose();

  // While "Out of moves" shows: ends the banner at once and shows what it
  // leads to (the continue offer), and answers true; false at any other moment.
  bool EndLoseBannerNow();

  // Shows the pre-level picture panel, "Canvas/PreTutorial".
  void ShowPreTutorial();
  // Sets the picture panel up for the level just loaded, before it shows.
  static void GetPreTutorialReady();
  // Stub: will show the level's tutorial hints after the picture panel.
  void ShowTutorial() {}

  void Awake() override;
  void Start() override;
  // The debug keys of a development build.
  void Update() override;

 private:
  void ApplyDebugKeys();
  // One move of the win: the catapult ball flies up and pops for bonus score.
  void SpendOneMove();
  static void DropFlyingBalls();
  // Every grid ball starts falling; returns them for a second push later.
  static std::vector<platform::Ref<platform::GameObject>> DropGridBalls();
  static void StartFallOf(platform::GameObject* object);
  // A result is stored the moment it is decided: when the win is, and again
  // each frame the win sequence raises the score or the stars.
  void StoreStarsAndBestScore();
  void StoreResultIfGrown();
  static void SetCanvasChildActive(std::string_view child, bool active);
  void EndLoseBanner();

  platform::Ref<LevelSession> session_;
  bool winStarted = false;
  platform::RoutineHandle lose_;
  bool loseBannerShown_ = false;
  // What the win stored last; -1 before it stored anything.
  int storedScore_ = -1;
  int storedStars_ = -1;
};
