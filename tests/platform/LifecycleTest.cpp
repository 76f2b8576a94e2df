/*
 * Checks when the engine calls each lifecycle hook, as scenes load, objects are switched on and
 * off, and frames run. Most tests attach a HookLogger, which appends entries such as "A:Awake" to
 * the fixture's log, and then compare the log's contents or the positions of two entries. The
 * others use small behaviours that count their own calls. Waking happens at once, but Start, the
 * updates and a requested scene load wait for a step.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/HookLog.h"

using namespace platform;

namespace {

class LifecycleTest : public ::testing::Test {
 protected:
  std::vector<std::string> log;  // outlives the engine, whose teardown still logs
  HeadlessBackend backend;
  Engine engine{backend};

  // Update logging is turned off so that stepping adds no entries for it and tests can compare
  // exact log contents. Setting it after AddComponent is early enough, as updates run only in a
  // step.
  GameObject* MakeLogged(const std::string& name, Transform* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->AddComponent<HookLogger>(log)->logUpdates = false;
    return o;
  }
  // An entry that was not logged gives log.size(), one past the last position, which is how a test
  // can also check that something has not happened.
  size_t IndexOf(const std::string& entry) const {
    return static_cast<size_t>(std::find(log.begin(), log.end(), entry) - log.begin());
  }
};

TEST_F(LifecycleTest, SceneLoadWakesEveryObjectBeforeAnyStart) {
  engine.RegisterScene("menu", 0, [] {});
  engine.RegisterScene("game", 2, [this] {
    MakeLogged("A");
    MakeLogged("B");
  });
  engine.LoadSceneNow("game");
  EXPECT_EQ(log, (std::vector<std::string>{"A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable"}));
  engine.Step();
  // Four entries from the load plus one Start for each object.
  EXPECT_EQ(log.size(), 6u);
  EXPECT_LT(IndexOf("B:OnEnable"), IndexOf("A:Start"));
  EXPECT_EQ(SceneManager::activeSceneName(), "game");
  // The build index is the number given at registration, not the position: this scene was
  // registered second but has index 2.
  EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 2);
}

// Update logging stays on here because the test compares Start with Update. Each logger wakes as
// it is added, so both Root entries come before the child exists.
TEST_F(LifecycleTest, InstantiateWakesAtOnceAndStartsBeforeTheNextUpdate) {
  Template factory{"thing", [this] {
                     GameObject* root = GameObject::Create("Root");
                     root->AddComponent<HookLogger>(log);
                     GameObject::Create("Child", &root->transform())->AddComponent<HookLogger>(log);
                     return root;
                   }};
  GameObject* root = Instantiate(factory, {1, 2, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"Root:Awake", "Root:OnEnable", "Child:Awake",
                                           "Child:OnEnable"}));
  EXPECT_EQ(root->transform().position(), Vec3(1, 2, 0));
  engine.Step();
  EXPECT_LT(IndexOf("Root:Start"), IndexOf("Root:Update"));
  EXPECT_LT(IndexOf("Child:Start"), IndexOf("Child:Update"));
}

TEST_F(LifecycleTest, DeactivationDisablesTheSubtreeAndReactivationWakesLateObjects) {
  GameObject* parent = MakeLogged("P");
  GameObject* child = GameObject::Create("C", &parent->transform());
  // Switched off before the logger is added, so that the logger arrives on an inactive object and
  // has to wait for its Awake.
  child->SetActive(false);
  child->AddComponent<HookLogger>(log)->logUpdates = false;
  EXPECT_EQ(IndexOf("C:Awake"), log.size()) << "an inactive object is not woken";

  child->SetActive(true);
  EXPECT_EQ(log.back(), "C:OnEnable");
  // Cleared so that the next comparison sees only what switching off the parent causes.
  log.clear();
  parent->SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"P:OnDisable", "C:OnDisable"}));
  EXPECT_FALSE(child->activeInHierarchy());
  // The child's own flag is untouched; it is inactive only through its parent.
  EXPECT_TRUE(child->activeSelf());
}

TEST_F(LifecycleTest, SceneLoadHappensAfterTheFrameAndKeepsSurvivors) {
  engine.RegisterScene("menu", 0, [this] {
    MakeLogged("Menu");
    GameObject* keeper = MakeLogged("Keeper");
    DontDestroyOnLoad(keeper);
  });
  engine.RegisterScene("map", 1, [this] { MakeLogged("Map"); });
  engine.LoadSceneNow("menu");
  engine.Step();
  SceneManager::LoadScene("map");
  EXPECT_NE(engine.Find("Menu"), nullptr) << "the load waits for the end of the frame";
  engine.Step();
  EXPECT_EQ(engine.Find("Menu"), nullptr);
  EXPECT_NE(engine.Find("Keeper"), nullptr);
  EXPECT_NE(engine.Find("Map"), nullptr);
  EXPECT_LT(IndexOf("Menu:OnDestroy"), IndexOf("Map:Awake"));
}

// The first step runs Start, which takes the routine up to its first wait, and one Update. The
// three frames after disabling each resume the routine, so ticks reaches 3 while updates stays at
// 1.
TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdateButKeepsItsRoutines) {
  struct Ticker : Behaviour {
    int updates = 0, ticks = 0;
    void Start() override { StartCoroutine(Tick()); }
    void Update() override { ++updates; }
    Routine Tick() {
      for (;;) {
        co_await WaitForNextFrame();
        ++ticks;
      }
    }
  };
  auto* t = GameObject::Create("T")->AddComponent<Ticker>();
  engine.Step();
  t->SetEnabled(false);
  engine.RunFrames(3);
  EXPECT_EQ(t->updates, 1);
  EXPECT_EQ(t->ticks, 3);
}

// Counts its frames through hooks its class takes from a base class.
struct CountsFrames : Behaviour {
  // The hooks follow these pointers unchecked, so they must be set before the first frame. Setting
  // them right after AddComponent is enough.
  int* updates = nullptr;
  int* fixedUpdates = nullptr;
  int* lateUpdates = nullptr;
  void Update() override { ++*updates; }
  void FixedUpdate() override { ++*fixedUpdates; }
  void LateUpdate() override { ++*lateUpdates; }
};
// Overrides nothing itself, so its hooks run only if the engine also recognises overrides taken
// from a base class.
struct InheritsItsFrames : CountsFrames {};
struct FixedStepsOnly : Behaviour {
  int* fixedUpdates = nullptr;
  void FixedUpdate() override { ++*fixedUpdates; }
};

TEST_F(LifecycleTest, AHookTakenFromABaseClassRunsEveryFrame) {
  int updates = 0, fixedUpdates = 0, lateUpdates = 0, onlyFixed = 0;
  auto* inherited = GameObject::Create("Heir")->AddComponent<InheritsItsFrames>();
  inherited->updates = &updates;
  inherited->fixedUpdates = &fixedUpdates;
  inherited->lateUpdates = &lateUpdates;
  GameObject::Create("Fixed")->AddComponent<FixedStepsOnly>()->fixedUpdates = &onlyFixed;
  engine.RunFrames(60);  // one second
  EXPECT_EQ(updates, 60);
  EXPECT_EQ(lateUpdates, 60);
  // Fixed updates have their own rate of 50 a second, one every 0.02 s, so some of the 60 frames
  // have none.
  EXPECT_EQ(fixedUpdates, 50);
  EXPECT_EQ(onlyFixed, 50);
}

// The button's own flag stays on, yet the inactive panel above it hides it from searches by name
// and by tag. Transform::Find instead walks a path of child names from its own transform and
// ignores active state.
TEST_F(LifecycleTest, FindingSeesActiveObjectsOnlyButTransformFindSeesAll) {
  GameObject* canvas = GameObject::Create("Canvas");
  GameObject* panel = GameObject::Create("Panel", &canvas->transform());
  GameObject* button = GameObject::Create("Button", &panel->transform());
  button->SetTag("Fixed");
  panel->SetActive(false);
  EXPECT_EQ(engine.Find("Button"), nullptr);
  EXPECT_EQ(engine.FindWithTag("Fixed"), nullptr);
  EXPECT_EQ(canvas->transform().Find("Panel/Button"), &button->transform());
  panel->SetActive(true);
  EXPECT_EQ(engine.Find("Button"), button);
  EXPECT_EQ(engine.FindGameObjectsWithTag("Fixed").size(), 1u);
}

}  // namespace
