// The grid builder's requests, which the field controller answers.
#include "menus/LevelNotice.h"
#include "play/mainscript.h"
#include "session/LevelSession.h"

void mainscript::AnswerLevelSignals() {
  // The session pointer is dereferenced at once, so a level session must be current before this
  // runs.
  LevelSession& session = *LevelSession::Current();
  session.levelNoticeAsked.Connect(*this,
                                   [](const std::string& notice) { LevelNotice::Post(notice); });
  // Only the reference is handed on, so the lattice is not copied.
  session.latticeLinkAsked.Connect(
      *this, [this](const LatticeNeighbours& lattice) { connectNearBallsOnLattice(lattice); });
}
