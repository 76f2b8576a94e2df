/*
 * Turns requests to the level into signals, so the callers need not know which controller does the
 * work. The listener acts during the call, and Emit tells whether there was one. An unanswered
 * request is mostly reported by its signal's name, and the caller carries on; a status request
 * asserts instead, and a grid ball request hands the answer back.
 */
#include "session/LevelSession.h"

#include <cassert>
#include <string_view>

#include "platform/NamedMethods.h"

namespace {

// A request the level cannot do without went unanswered: a controller was not
// wired, as loud as a call by name that no method answers.
void Require(bool answered, std::string_view request, const LevelSession& session) {
  if (!answered) platform::ReportUnansweredCall(request, session.name());
}

}  // namespace

void LevelSession::SetGameStatus(GameState value) {
  // Emit stays outside the assert, since a build with NDEBUG drops the assert's whole expression
  // and would drop the request with it.
  const bool answered = gameStatusAsked.Emit(value);
  assert(answered && "a level session with no state machine to answer its status");
  (void)answered;
}

void LevelSession::GetPreTutorialReady() {
  Require(preTutorialAsked.Emit(), "preTutorialAsked", *this);
}

void LevelSession::PostLevelNotice(const std::string& notice) {
  Require(levelNoticeAsked.Emit(notice), "levelNoticeAsked", *this);
}

void LevelSession::LinkLattice(const LatticeNeighbours& lattice) {
  Require(latticeLinkAsked.Emit(lattice), "latticeLinkAsked", *this);
}

void LevelSession::SetComboCount(int value) {
  Require(comboCountAsked.Emit(value), "comboCountAsked", *this);
}

platform::GameObject* LevelSession::MakeCatapultBall(platform::Vec3 at) {
  // The listener fills this in through the reference it is passed. It stays null when none
  // answers, so a caller has to test the result.
  platform::GameObject* made = nullptr;
  Require(catapultBallAsked.Emit(at, made), "catapultBallAsked", *this);
  return made;
}

// No report here: a missing listener is an ordinary outcome for the caller to handle. True means
// that the request was answered, not that a ball was made.
bool LevelSession::MakeGridBall(platform::Vec3 at) { return gridBallAsked.Emit(at); }

void LevelSession::SetGridColliders(bool on) {
  Require(gridCollidersAsked.Emit(on), "gridCollidersAsked", *this);
}

void LevelSession::TurnWheel(platform::Vec3 aim, platform::Vec3 at) {
  Require(wheelTurnAsked.Emit(aim, at), "wheelTurnAsked", *this);
}

void LevelSession::RefreshFieldColours() {
  Require(fieldColoursAsked.Emit(), "fieldColoursAsked", *this);
}

void LevelSession::DropCutOff(const std::vector<platform::Ref<platform::GameObject>>& balls) {
  Require(cutOffFallAsked.Emit(balls), "cutOffFallAsked", *this);
}

void LevelSession::SwapCatapultBall() {
  // A report shows boostChangeAsked, the signal's name, not the name of this method.
  Require(boostChangeAsked.Emit(), "boostChangeAsked", *this);
}

void LevelSession::SwitchVine() { Require(lianaBoostAsked.Emit(), "lianaBoostAsked", *this); }

void LevelSession::DropSpiderBall(platform::Vec3 at) {
  Require(spiderBallAsked.Emit(at), "spiderBallAsked", *this);
}
