#include "balls/ball.h"

#include <algorithm>

#include "platform/BoxCollider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/NamedMethods.h"
#include "platform/SpriteRenderer.h"
#include "play/mainscript.h"

using platform::GameObject;
using platform::Vec3;

namespace {

constexpr int32_t kHitBugCap = 3;

}  // namespace

void ball::Start() {
  if (GameObject* rabbitObject = platform::Engine::Get().Find("Rabbit")) {
    rabbit = rabbitObject->GetComponent<platform::Animation>();
  }
  meshPos = kNoMeshPos;
  dropTarget = transform().position();
  Meshes = platform::Engine::Get().Find("-Ball");
  if (mainscript* controller = mainscript::Instance.get()) {
    bottomBorder = controller->bottomBorder;
    topBorder = controller->topBorder;
    leftBorder = controller->leftBorder;
    rightBorder = controller->rightBorder;
    isPaused = controller->isPaused;
  }
}

void ball::SetDestroyed(bool value) {
  if (value) {
    if (auto* box = GetComponent<platform::BoxCollider2D>()) box->SetEnabled(false);
    if (auto* renderer = GetComponent<platform::SpriteRenderer>()) renderer->enabled = false;
  }
  destroyed = value;
}

void ball::SetHitBug1(int32_t value) {
  if (value < kHitBugCap) HitBug = value;
}

bool ball::CallMethod(std::string_view method) {
  static const platform::NamedMethods<ball> methods{{"StartFall", &ball::StartFall},
                                                    {"CanceltouchedSide", &ball::CanceltouchedSide},
                                                    {"growUpDelayed", &ball::growUpDelayed}};
  return methods.Call(*this, method);
}

bool ball::findInArray(const ObjectList& b, const GameObject* destObj) {
  if (!destObj) return false;
  return std::any_of(b.begin(), b.end(),
                     [destObj](const ObjectRef& entry) { return entry == destObj; });
}

ball::ObjectList& ball::addFrom(const ObjectList& b, ObjectList& b2) {
  for (const ObjectRef& entry : b) {
    if (!findInArray(b2, entry.get())) b2.push_back(entry);
  }
  return b2;
}

// --- Flight, contacts and snapping: the next piece of work ---
void ball::Update() {}
void ball::FixedUpdate() {}
void ball::OnTriggerEnter(platform::Collider2D& /*other*/) {}
void ball::OnCollisionEnter(const platform::Collision2D& /*collision*/) {}
bool ball::ClickOnGUI(Vec3 /*pointer*/) { return false; }
void ball::triggerEnter() {}
void ball::StopBall(bool /*pulltoMesh*/, GameObject* /*otherBall*/) {}
platform::Routine ball::pullToMesh(ObjectRef /*otherBall*/) { co_return; }
void ball::CheckBallCrossedBorder() {}
platform::Routine ball::FlyToTarget() { co_return; }
platform::Routine ball::AllowLaunchBall() {
  co_await platform::WaitForSeconds{2};
  mainscript::StopControl = false;
}

// --- Matching and popping: the next piece of work ---
void ball::checkNearestColor() {}
void ball::checkNextNearestColor(ObjectList& /*b*/, int32_t /*counter*/) {}
platform::Routine ball::DestroyCor(std::shared_ptr<ObjectList> /*b*/, float /*speed*/) {
  co_return;
}
void ball::DestroySingle(GameObject* /*obj*/, float /*speed*/) {}
platform::Routine ball::explode() { co_return; }
void ball::growUp() {}
void ball::growUpPlaySound() {}
void ball::growUpDelayed() {}
void ball::SplashDestroy() {}
void ball::PlayHitAnim(Vec3 /*newBallPos*/, ObjectList& /*animTable*/) {}
void ball::PlayHitAnimCorStart(Vec3 /*newBallPos*/, float /*force*/, ObjectList& /*animTable*/) {}
platform::Routine ball::PlayHitAnimCor(Vec3 /*newBallPos*/, float /*force*/) { co_return; }
void ball::changeNearestColor() {}
void ball::destroy(const ObjectList& /*b*/, float /*speed*/) {}
void ball::destroy(GameObject* /*obj*/) {}
void ball::destroy() {}

// --- Support and falling: the next piece of work ---
void ball::connectNearBalls() {}
bool ball::checkNearestBall(ObjectList& /*b*/) { return false; }
void ball::StartFall() {}
void ball::PushBallAFterWin() {}

// --- Special balls: later work ---
void ball::SetBoost(BoostType /*boostType*/) {}
void ball::DestroyAround() {}
void ball::FindLight(GameObject* /*activatedByBall*/) {}
void ball::DestroyLine() {}
void ball::CheckNearCloud() {}
void ball::ShowFirework() {}
