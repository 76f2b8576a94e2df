#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Backend.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Resources.h"
#include "platform/Routine.h"
#include "platform/ScreenInsets.h"

namespace platform {

class Behaviour;
class PhysicsWorld;
class TweenRunner;
class UiSystem;

// Owns every object and runs the frame. One engine exists at a time; the
// static helpers (Time, Input, Find, Destroy ...) reach it through Get().
//
// One frame, in this order:
//   1. fixed steps of 0.02 s while the accumulator holds one: FixedUpdate,
//      physics step, contact events, routines waiting for the fixed step
//   2. input latch, then the UI takes its presses (buttons, sliders)
//   3. pending Starts, Update, due routines, delayed calls, timed destroys, tweens
//   4. LateUpdate, deferred destroys, render, end-of-frame routines, scene load
class Engine {
 public:
  static constexpr double kFixedDeltaTime = 0.02;

  explicit Engine(Backend& backend);
  Engine(const Engine&) = delete;
  ~Engine();

  static Engine& Get();
  static bool Exists();

  // --- Frames ---
  void Step();
  void RunFrames(int count);
  // After this frame, runs frames back to back at this frame's length,
  // without input or drawing, while `keepGoing` holds (at most maxFrames):
  // a sequence the player asked to skip ends at once, just as it would have.
  void FastForward(std::function<bool()> keepGoing, int maxFrames);
  bool fastForwarding() const { return fastForwarding_; }

  // --- Time ---
  double time() const { return inFixedStep_ ? fixedTime_ : time_; }
  float deltaTime() const {
    return inFixedStep_ ? static_cast<float>(kFixedDeltaTime) : static_cast<float>(deltaTime_);
  }
  double unscaledTime() const { return unscaledTime_; }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
  int64_t frameCount() const { return frameCount_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

  // --- Objects ---
  GameObject* CreateObject(std::string name, Transform* parent);
  void Destroy(GameObject* object, float delay = 0);
  void Destroy(Component* component);
  // Tests and scene teardown only: ends the object now.
  void DestroyImmediate(GameObject* object);
  void DontDestroyOnLoad(GameObject* object);
  GameObject* Instantiate(const Template& factory, Vec3 position, Quaternion rotation);
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // A snapshot of every active object, in creation order.
  std::vector<GameObject*> ActiveObjects() const;
  // The same into `found` (cleared first), which keeps its room: for every frame's walks.
  void CollectActiveObjects(std::vector<GameObject*>& found) const;
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> found;
    for (GameObject* o : ActiveObjects()) {
      for (T* t : o->GetComponents<T>()) found.push_back(t);
    }
    return found;
  }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // Objects created between these two calls get their Awake/OnEnable together
  // at EndBuild, before any of them starts (scene loads, templates).
  void BeginBuild();
  void EndBuild();

  // --- Scenes ---
  using SceneBuilder = std::function<void()>;
  void RegisterScene(std::string name, int buildIndex, SceneBuilder builder);
  // Takes effect after the current frame.
  void LoadScene(std::string_view name);
  // Loads at once (start-up and tests).
  void LoadSceneNow(std::string_view name);
  const std::string& activeSceneName() const { return activeScene_; }
  // Scenes loaded so far, counting a scene loaded again.
  int64_t sceneLoads() const { return sceneLoads_; }
  int activeSceneBuildIndex() const;

  // --- Services ---
  Backend& backend() { return backend_; }
  RoutineScheduler& routines() { return routines_; }
  const InputState& input() const { return input_; }
  PhysicsWorld& physics() { return *physics_; }
  TweenRunner& tweens() { return *tweens_; }
  UiSystem& ui() { return *ui_; }
  AudioDevice& audio() { return backend_.audio(); }
  // Strips of the screen the world and the canvases leave free (see Canvas::fullScreen).
  void SetScreenInsets(ScreenInsets insets) { screenInsets_ = insets; }
  ScreenInsets screenInsets() const { return screenInsets_; }
  // Where the world camera and the canvases draw: the backend's viewport minus the strips.
  Viewport contentViewport() const { return ContentArea(backend_.viewport(), screenInsets_); }
  bool developmentBuild() const { return developmentBuild_; }
  void SetDevelopmentBuild(bool on) { developmentBuild_ = on; }
  // Sends OnApplicationPause to every behaviour of every active object.
  void SetApplicationPaused(bool paused);

  // --- Used by objects and behaviours ---
  // `frameHooks`: the Behaviour::FrameHook bits of the per-frame hooks its class has.
  void Register(Behaviour& behaviour, uint8_t frameHooks);
  void OnActivityChanged(GameObject& object, bool active);
  void OnBehaviourEnabledChanged(Behaviour& behaviour);
  void ScheduleInvoke(Behaviour& target, std::string method, float delay);
  void CancelInvokes(const Behaviour& target, std::string_view method);
  bool HasInvoke(const Behaviour& target, std::string_view method) const;
  bool building() const { return buildDepth_ > 0; }

 private:
  struct PendingInvoke {
    Ref<Behaviour> target;
    std::string method;
    double due;
  };
  struct TimedDestroy {
    Ref<GameObject> object;
    double due;
  };
  struct SceneEntry {
    int buildIndex;
    SceneBuilder builder;
  };

  // One frame of `frameTime` seconds; a live frame takes input and draws.
  void RunFrame(double frameTime, bool live);
  void RunFastForward();
  void RunFixedSteps();
  void RunStarts();
  template <class Hook>
  static void ForEachLiveBehaviour(std::vector<Behaviour*> snapshot, Hook hook);
  void RunInvokes();
  void RunTimedDestroys();
  void FlushDestroys();
  void DestroyNow(GameObject& object);
  void Awaken(Behaviour& behaviour);
  void SendEnable(Behaviour& behaviour);
  void SendDisable(Behaviour& behaviour);
  void ActivateTree(GameObject& object);
  void DeactivateTree(GameObject& object);
  void CollectTree(GameObject& object, std::vector<GameObject*>& into);
  void RemoveDeadObjects();
  void NoteEnded(Component& component);
  void NoteEnded(GameObject& object);
  void DoLoadScene(const std::string& name);

  Backend& backend_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<TweenRunner> tweens_;
  std::unique_ptr<UiSystem> ui_;
  RoutineScheduler routines_;
  InputState input_;
  std::vector<InputEvent> inputEvents_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;
  // Subsets of behaviours_, in its order: those whose class has the hook, and
  // those not started yet. A big fall has thousands of balls and labels, and
  // most of their classes have no per-frame hook at all.
  std::vector<Behaviour*> updating_, fixedUpdating_, lateUpdating_, unstarted_;
  std::vector<Ref<GameObject>> pendingDestroy_;
  std::vector<Ref<Component>> pendingComponentDestroy_;
  std::vector<TimedDestroy> timedDestroys_;
  std::vector<PendingInvoke> invokes_;
  std::vector<Ref<Behaviour>> pendingAwake_;
  int buildDepth_ = 0;
  int64_t nextCreationIndex_ = 0;
  int64_t nextRegistrationIndex_ = 0;

  std::map<std::string, SceneEntry, std::less<>> scenes_;
  std::string activeScene_;
  std::string pendingScene_;
  int64_t sceneLoads_ = 0;

  double time_ = 0, fixedTime_ = 0, deltaTime_ = 0;
  double unscaledTime_ = 0, unscaledDeltaTime_ = 0;
  double fixedAccumulator_ = 0;
  int64_t frameCount_ = 0;
  float timeScale_ = 1;
  bool inFixedStep_ = false;
  // What ended since the last sweep, so the sweep reads only those: a big fall
  // ends a few balls a step among thousands of objects.
  std::vector<GameObject*> endedObjects_;
  std::vector<Behaviour*> endedBehaviours_;
  // Objects (living or not) whose components ended.
  std::vector<GameObject*> ownersOfEnded_;
  bool developmentBuild_ = false;
  ScreenInsets screenInsets_;
  std::function<bool()> fastForwardWhile_;
  int fastForwardFrames_ = 0;
  bool fastForwarding_ = false;
};

// --- The engine's services as the game calls them ---
inline void Destroy(GameObject* object, float delay = 0) {
  if (object) Engine::Get().Destroy(object, delay);
}
inline void Destroy(Component* component) {
  if (component) Engine::Get().Destroy(component);
}
inline void DestroyImmediate(GameObject* object) {
  if (object) Engine::Get().DestroyImmediate(object);
}
inline void DontDestroyOnLoad(GameObject* object) { Engine::Get().DontDestroyOnLoad(object); }
inline GameObject* Instantiate(const Template& factory, Vec3 position = {},
                               Quaternion rotation = {}) {
  return Engine::Get().Instantiate(factory, position, rotation);
}

}  // namespace platform
