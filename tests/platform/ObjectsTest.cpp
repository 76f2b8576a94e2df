/*
 * Checks the life of game objects and what acts on them over time: destruction, tweens, calls by
 * name and transform chains. Each test builds objects in a fresh engine on a headless backend,
 * then advances it with Step or RunFrames, 1/60 s a frame, and looks at the result. The small
 * behaviours record what reached them, Destroyer whether its victim was still there and Arrival
 * how often its method was called. Destroy takes effect during a later Step, so the order of calls
 * and steps matters throughout.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Animation.h"
#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/NamedMethods.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/headless/HeadlessBackend.h"

using namespace platform;

namespace {

class ObjectsTest : public ::testing::Test {
 protected:
  // Declared before the engine, which is built on it, so it is also destroyed after it.
  HeadlessBackend backend;
  Engine engine{backend};
};

// Asks for its victim's end in Update and looks again in LateUpdate of the same frame. The flag is
// overwritten each frame, so it speaks for the last one; the test runs just one.
struct Destroyer : Behaviour {
  Ref<GameObject> victim;
  bool seenAliveInLateUpdate = false;
  void Update() override {
    if (victim) Destroy(victim.get());
  }
  void LateUpdate() override { seenAliveInLateUpdate = static_cast<bool>(victim); }
};

TEST_F(ObjectsTest, RefReadsAsNoneOnlyAfterTheDestroyTakesEffect) {
  GameObject* victim = GameObject::Create("victim");
  // The child is never destroyed by name: it shows that the end of a parent reaches the handles of
  // what hangs below it.
  GameObject* child = GameObject::Create("child", &victim->transform());
  Ref<GameObject> childRef = child;
  auto* d = GameObject::Create("d")->AddComponent<Destroyer>();
  d->victim = victim;
  engine.Step();
  EXPECT_TRUE(d->seenAliveInLateUpdate) << "still there for the rest of the update pass";
  EXPECT_FALSE(d->victim);
  EXPECT_FALSE(childRef) << "children go with their parent";
  // Only compared, never followed: a new object may live at that address now.
  EXPECT_FALSE(childRef == child)
      << "a handle to a gone object equals no pointer, not even its own";
  EXPECT_TRUE(d->victim == nullptr);
  EXPECT_EQ(engine.Find("victim"), nullptr);
}

TEST_F(ObjectsTest, TimedDestroyTakesEffectAfterItsDelay) {
  Ref<GameObject> o = GameObject::Create("o");
  engine.Step();  // t = 1/60
  // Asked for at 1/60 s, so it falls due at 61/60 s, which is 60 more frames.
  Destroy(o.get(), 1.0f);
  int frames = 0;
  // The cap of 200 ends the loop should the object never go.
  while (o && frames < 200) {
    engine.Step();
    ++frames;
  }
  EXPECT_EQ(frames, 60);
  EXPECT_GE(engine.time() + 1e-6, 1.0 + 1.0 / 60);
}

struct Arrival : Behaviour {
  int arrivals = 0;
  // Calls by name arrive here; the table is static, so one serves all Arrival objects and the
  // target is passed with each call.
  bool CallMethod(std::string_view method) override {
    static const NamedMethods<Arrival> methods{{"newBall", &Arrival::NewBall}};
    return methods.Call(*this, method);
  }
  void NewBall() { ++arrivals; }
};

TEST_F(ObjectsTest, TweenArrivesAfterItsTimeAndSendsItsMessageOnce) {
  GameObject* o = GameObject::Create("ball");
  auto* a = o->AddComponent<Arrival>();
  // 0.3 s is 18 frames, so the two runs of 9 end at the half and at the arrival; the 30 after them
  // would show a message sent twice.
  Tween::MoveTo(*o, {3, -6, 0}, 0.3f, Ease::Linear, "newBall");
  engine.RunFrames(9);  // 0.15 s: half way
  EXPECT_NEAR(o->transform().position().x, 1.5f, 1e-4);
  EXPECT_EQ(a->arrivals, 0);
  engine.RunFrames(9);
  EXPECT_EQ(o->transform().position(), Vec3(3, -6, 0));
  EXPECT_EQ(a->arrivals, 1);
  engine.RunFrames(30);
  EXPECT_EQ(a->arrivals, 1);
}

TEST_F(ObjectsTest, InvokeCallsTheNamedMethodAfterTheDelay) {
  auto* a = GameObject::Create("a")->AddComponent<Arrival>();
  a->Invoke("newBall", 0.4f);
  engine.RunFrames(23);  // 0.383 s
  EXPECT_EQ(a->arrivals, 0);
  EXPECT_TRUE(a->IsInvoking("newBall"));
  // 0.4 s is 24 frames. Going on to 25 leaves a frame to spare for rounding in the summed time.
  engine.RunFrames(2);
  EXPECT_EQ(a->arrivals, 1);
  a->Invoke("newBall", 0.1f);
  a->CancelInvoke("newBall");
  // Ten frames are 0.167 s, past the 0.1 s at which the cancelled call would have come.
  engine.RunFrames(10);
  EXPECT_EQ(a->arrivals, 1);
}

// A call by name that no method answers, by each of the three routes a call
// by name takes: a delayed call, a tween's completion, an animation's end.
struct MisnamedCall {
  const char* name;
  std::function<void(GameObject&, std::string_view method)> start;
};

class MisnamedCallTest : public ::testing::TestWithParam<MisnamedCall> {
 protected:
  // Sets up the call on a fresh engine and runs frames until it is due.
  static void CallOnce(std::string_view objectName) {
    HeadlessBackend backend;
    Engine engine{backend};
    GameObject* o = GameObject::Create(std::string(objectName));
    o->AddComponent<Arrival>();
    GetParam().start(*o, "StartFal");
    // Half a second, well past the 0.1 s that each of the routes waits.
    engine.RunFrames(30);
  }
};

TEST_P(MisnamedCallTest, IsLoudWithTheNameAndTheObject) {
  // The route is part of the object's name, so each of the three runs expects a line of its own.
  std::string objectName = std::string("ball of ") + GetParam().name;
#ifdef NDEBUG
  std::vector<std::string> lines;
  SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
  // Each call builds a new engine, so the second one shows that a line already logged stays logged
  // across engines.
  CallOnce(objectName);
  CallOnce(objectName);
  // The sink holds a reference to the local lines, so it is taken out before the assertion below
  // can leave the test.
  SetLogSink({});
  ASSERT_EQ(lines.size(), 1u) << "logged once, however often it happens";
  EXPECT_EQ(lines[0], "no method \"StartFal\" answers a call on \"" + objectName + "\"");
#else
  // Without NDEBUG the call ends the process. This style runs the test anew in a child process
  // instead of only forking, which suits a program that may have threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(CallOnce(objectName), "no method \"StartFal\" answers a call on \"" + objectName);
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Routes, MisnamedCallTest,
    ::testing::Values(MisnamedCall{"Invoke",
                                   [](GameObject& o, std::string_view method) {
                                     o.GetComponent<Arrival>()->Invoke(method, 0.1f);
                                   }},
                      MisnamedCall{
                          "Tween",
                          [](GameObject& o, std::string_view method) {
                            Tween::MoveTo(o, {1, 0, 0}, 0.1f, Ease::Linear, std::string(method));
                          }},
                      MisnamedCall{"Animation",
                                   [](GameObject& o, std::string_view method) {
                                     auto* animation = o.AddComponent<Animation>();
                                     AnimationClip drop;
                                     drop.length = 0.1f;
                                     drop.endEvent = method;
                                     animation->AddClip("drop", drop);
                                     animation->Play("drop");
                                   }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ObjectsTest, ReparentingKeepsOrResetsTheWorldPosition) {
  GameObject* wheel = GameObject::Create("wheel");
  wheel->transform().SetPosition({1, 1, 0});
  wheel->transform().SetLocalRotation(Quaternion::AngleAxis(90, {0, 0, 1}));
  wheel->transform().SetLocalScale({2, 2, 1});

  GameObject* kept = GameObject::Create("kept");
  kept->transform().SetPosition({3, 1, 0});
  kept->transform().SetParent(&wheel->transform(), true);
  Vec3 p = kept->transform().position();
  EXPECT_NEAR(p.x, 3, 1e-5);
  EXPECT_NEAR(p.y, 1, 1e-5);
  EXPECT_NEAR(kept->transform().localPosition().y, -1, 1e-5);  // (2,0) turned back by 90°, halved

  GameObject* reset = GameObject::Create("reset");
  reset->transform().SetLocalPosition({1, 0, 0});
  reset->transform().SetParent(&wheel->transform(), false);
  p = reset->transform().position();
  EXPECT_NEAR(p.x, 1, 1e-5);  // (1,0) scaled to (2,0), turned to (0,2), moved by (1,1)
  EXPECT_NEAR(p.y, 3, 1e-5);

  wheel->transform().SetPosition({0, 0, 0});
  // The world offset from the wheel stays (2,0) while the wheel goes from (1,1) to the origin, so
  // x goes from 3 to 2.
  EXPECT_NEAR(kept->transform().position().x, 2, 1e-5) << "children follow their parent";
}

void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// Each change to a chain already read; a twin chain built afresh with the same
// local values, never read before, says where the child must be.
TEST_F(ObjectsTest, AChildAlreadyReadSeesEveryLaterChangeAboveIt) {
  struct Change {
    const char* name;
    std::function<void(Transform& top, Transform& middle, Transform& other)> apply;
  };
  // The changes pile up: the chain is not put back between them, so each one acts on what those
  // before it left.
  const std::vector<Change> changes{
      {"the top moves",
       [](Transform& t, Transform&, Transform&) {
         t.SetPosition({2, -1, 0});
       }},
      {"the top turns",
       [](Transform& t, Transform&, Transform&) {
         t.SetLocalRotation(Quaternion::AngleAxis(30, {0, 0, 1}));
       }},
      {"the top grows",
       [](Transform& t, Transform&, Transform&) {
         t.SetLocalScale({2, 3, 1});
       }},
      {"the middle moves",
       [](Transform&, Transform& m, Transform&) {
         m.SetLocalPosition({0.5f, 1, 0});
       }},
      {"the middle changes parent",
       [](Transform&, Transform& m, Transform& o) { m.SetParent(&o, false); }},
  };
  GameObject* top = GameObject::Create("top");
  GameObject* other = GameObject::Create("other");
  other->transform().SetPosition({-3, 4, 0});
  GameObject* middle = GameObject::Create("middle", &top->transform());
  GameObject* child = GameObject::Create("child", &middle->transform());
  child->transform().SetLocalPosition({1, 0, 0});
  child->transform().SetLocalRotation(Quaternion::AngleAxis(45, {0, 0, 1}));
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    (void)child->transform().position();  // read before the change
    change.apply(top->transform(), middle->transform(), other->transform());

    GameObject* twinRoot = GameObject::Create("twinRoot");
    // Asked for in each round, since the last change hangs the middle under another object.
    Transform& above = *middle->transform().parent();
    twinRoot->transform().SetLocalPosition(above.localPosition());
    twinRoot->transform().SetLocalRotation(above.localRotation());
    twinRoot->transform().SetLocalScale(above.localScale());
    GameObject* twinMiddle = GameObject::Create("twinMiddle", &twinRoot->transform());
    // Only the position is copied, as no change here turns or scales the middle; one that did
    // would need its value copied too.
    twinMiddle->transform().SetLocalPosition(middle->transform().localPosition());
    GameObject* twin = GameObject::Create("twin", &twinMiddle->transform());
    twin->transform().SetLocalPosition(child->transform().localPosition());
    twin->transform().SetLocalRotation(child->transform().localRotation());

    ExpectNear(child->transform().position(), twin->transform().position());
    ExpectNear(child->transform().lossyScale(), twin->transform().lossyScale());
    // A point off the child's origin brings in the child's own turn, which its position alone does
    // not show.
    ExpectNear(child->transform().TransformPoint({1, 1, 0}),
               twin->transform().TransformPoint({1, 1, 0}));
    const Quaternion turn = child->transform().rotation(), twinTurn = twin->transform().rotation();
    ExpectNear({turn.x, turn.y, turn.z}, {twinTurn.x, twinTurn.y, twinTurn.z});
    EXPECT_NEAR(turn.w, twinTurn.w, 1e-5f);
    // Takes the twin's whole chain with it, so the next round starts from the tested chain alone.
    engine.DestroyImmediate(twinRoot);
  }
}

TEST_F(ObjectsTest, DestroyedComponentLeavesItsObject) {
  GameObject* o = GameObject::Create("o");
  auto* a = o->AddComponent<Arrival>();
  Ref<Arrival> ref = a;
  Destroy(a);
  // The component is still found here because Destroy waits for the next step.
  EXPECT_EQ(o->GetComponent<Arrival>(), a);
  engine.Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(o->GetComponent<Arrival>(), nullptr);
}

}  // namespace
