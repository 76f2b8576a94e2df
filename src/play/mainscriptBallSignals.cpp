/*
 * Binds a handler to each session request used here, so the balls need no direct call into the
 * controller. Connecting runs no handler; when a request comes, it acts on this controller, its
 * creatorBall reference, or the grid builder and wheel found through their Instance at that
 * moment.
 */
#include "levels/LockLevelRounded.h"
#include "levels/creatorBall.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "play/mainscript.h"
#include "session/LevelSession.h"
#include "vocabulary/BallColor.h"

using platform::GameObject;
using platform::Vec3;

// The balls ask the level session; the field controller answers, and hands on
// what the grid builder and the turning field do.
void mainscript::AnswerBallSignals() {
  LevelSession& session = *LevelSession::Current();
  session.comboCountAsked.Connect(*this, [this](int value) { SetComboCount(value); });
  // The handler returns nothing, so the new ball goes back to the asker through the reference
  // parameter made.
  session.catapultBallAsked.Connect(
      *this, [this](Vec3 at, GameObject*& made) { made = createFirstBall(at); });
  session.gridBallAsked.Connect(
      *this, [this](Vec3 at) { creatorBall->createBall(at, BallColor::random, false, 1); });
  // The leading :: is needed: inside mainscript the plain name creatorBall means the member
  // reference, not the class.
  session.gridCollidersAsked.Connect(*this, [](bool on) {
    if (on) {
      ::creatorBall::Instance->EnableGridColliders();
    } else {
      ::creatorBall::Instance->OffGridColliders();
    }
  });
  session.wheelTurnAsked.Connect(
      *this, [](Vec3 aim, Vec3 at) { LockLevelRounded::Instance->Rotate(aim, at); });
  session.fieldColoursAsked.Connect(*this, [this] { GetColorsInGame(); });
  session.cutOffFallAsked.Connect(*this, [this](const ObjectList& balls) { destroy(balls); });
  session.burstAsked.Connect(*this, [this](GameObject* obj) { explode(obj); });
}
