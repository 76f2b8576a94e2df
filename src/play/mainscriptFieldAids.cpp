// The field controller's aids on the field itself: the swap of the catapult
// ball with the next one, the electric vine, and the timed routines that send
// bonus items and butterflies across the field and blink the hint arrows.
#include "balls/Grid.h"
#include "balls/ball.h"
#include "field/creatorButterFly.h"
#include "levels/creatorBall.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Tween.h"
#include "play/mainscript.h"
#include "session/LevelSession.h"
#include "sound/SoundBase.h"

using platform::GameObject;
using platform::Routine;

namespace {

constexpr float kSwapSeconds = 0.3f;
// Random waits, whole seconds, the upper end excluded.
constexpr int kLianaWaitFrom = 30;
constexpr int kLianaWaitEnd = 120;
constexpr int kScoreWaitFrom = 5;
constexpr int kScoreWaitEnd = 20;
constexpr int kButterflyWaitFrom = 5;
constexpr int kButterflyWaitEnd = 10;
constexpr float kArrowsPause = 30;
constexpr float kArrowsShown = 3;

platform::WaitForSeconds RandomWait(int from, int end) {
  return platform::WaitForSeconds{static_cast<float>(platform::Random::Range(from, end))};
}

}  // namespace

void mainscript::ChangeBoost() {
  Grid* catapult = boxCatapult->GetComponent<Grid>();
  Grid* second = boxSecond->GetComponent<Grid>();
  GameObject* a = catapult->Busy();
  GameObject* b = second->Busy();
  // With a box empty nothing is swapped, and the queue is not held up. Just
  // after a shot both boxes name the ball on its way in: there is no other.
  if (!a || !b || a == b) return;
  SoundBase::Play(&SoundBase::swish, 0);
  LevelSession::Current()->waitForAnim = true;
  if (ball* waiting = a->GetComponent<ball>()) waiting->newBall = false;
  // A swap during the last one's move takes over both moves, so an earlier
  // arrival never marks a ball ready in the wrong box.
  platform::Tween::Stop(*a);
  platform::Tween::Stop(*b);
  platform::Tween::MoveTo(*b, boxCatapult->transform().position(), kSwapSeconds,
                          platform::Ease::Linear, "newBall");
  platform::Tween::MoveTo(*a, boxSecond->transform().position(), kSwapSeconds,
                          platform::Ease::Linear);
  second->SetBusy(a);
  catapult->SetBusy(b);
}

void mainscript::SwitchLianaBoost() {
  ElectricBoost = !ElectricBoost;
  ElectricLiana->SetActive(ElectricBoost);
}

void mainscript::ResetFieldAids() {
  // A vine caught in one level does not carry over: each level starts without it.
  ElectricBoost = false;
  ElectricLiana->SetActive(false);
}

Routine mainscript::startBonusLiana() {
  for (;;) {
    co_await RandomWait(kLianaWaitFrom, kLianaWaitEnd);
    platform::Instantiate(BonusLiana);
  }
}

Routine mainscript::startBonusScore() {
  for (;;) {
    co_await RandomWait(kScoreWaitFrom, kScoreWaitEnd);
    platform::Instantiate(BonusScore);
  }
}

Routine mainscript::startButterfly() {
  for (;;) {
    co_await RandomWait(kButterflyWaitFrom, kButterflyWaitEnd);
    revertButterFly = -revertButterFly;
    if (auto* maker = creatorBall->GetComponent<creatorButterFly>()) {
      maker->createButterFly(revertButterFly);
    }
  }
}

Routine mainscript::ShowArrows() {
  co_await platform::WaitForSeconds{kArrowsPause};
  for (;;) {
    if (LevelSession::Current()->GameStatus() == GameState::Playing) arrows->SetActive(true);
    co_await platform::WaitForSeconds{kArrowsShown};
    arrows->SetActive(false);
    co_await platform::WaitForSeconds{kArrowsPause};
  }
}
