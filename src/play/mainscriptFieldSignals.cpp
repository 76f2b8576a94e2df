// The field controller's answers to what the field's pieces ask of it: the
// swap button, the vine bonus, the strongest spider's extra ball.
#include "balls/ball.h"
#include "levels/creatorBall.h"
#include "platform/GameObject.h"
#include "play/mainscript.h"
#include "session/LevelSession.h"

void mainscript::AnswerFieldSignals() {
  LevelSession& session = *LevelSession::Current();
  session.boostChangeAsked.Connect(*this, [this] { ChangeBoost(); });
  session.lianaBoostAsked.Connect(*this, [this] { SwitchLianaBoost(); });
  session.spiderBallAsked.Connect(*this, [](platform::Vec3 at) {
    platform::GameObject* extra =
        ::creatorBall::Instance->createBall(at, BallColor::random, false, 1);
    if (ball* falling = extra->GetComponent<ball>()) falling->StartFall();
  });
}
