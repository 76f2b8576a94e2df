/*
 * Drives the game loop and controls how long objects live. Step plays one frame, then any
 * fast-forward frames asked for during it, and RunFrame fixes the order of physics, input, hooks,
 * routines and drawing. Objects come in through CreateObject and behaviours through Register,
 * which gives them rising indices and files them in lists that stay sorted by those indices.
 * Ending an object takes three stages: Destroy queues it, FlushDestroys and DestroyNow run its
 * last hooks and mark it ended, and RemoveDeadObjects frees the memory. That last sweep finds
 * entries by binary search, so the lists must keep their index order.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "platform/Behaviour.h"
#include "platform/Log.h"
#include "platform/NamedMethods.h"
#include "platform/PhysicsWorld.h"
#include "platform/Prefs.h"
#include "platform/Tween.h"
#include "platform/UiSystem.h"

namespace platform {

namespace {
// Set by the constructor and cleared at the very end of the destructor, so hooks run during
// teardown can still call Get().
Engine* current = nullptr;
// A long hitch (a debugger stop, a slow load) is played as at most this much.
constexpr double kMaxFrameTime = 0.1;
// Fixed steps whose start is within this of the accumulator still run, so
// rounding never drops a step.
constexpr double kStepTolerance = 1e-9;
}  // namespace

Engine::Engine(Backend& backend)
    : backend_(backend),
      physics_(std::make_unique<PhysicsWorld>()),
      tweens_(std::make_unique<TweenRunner>()),
      ui_(std::make_unique<UiSystem>()) {
  assert(!current && "only one engine at a time");
  current = this;
}

Engine::~Engine() {
  routines_.Clear();
  // Children go with their roots; destroy from the newest root back.
  for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
    // Roots only, because DestroyNow takes the whole tree below each one. It marks objects as
    // ended without erasing them from the list being walked.
    if ((*it)->IsAlive() && !(*it)->transform().parent()) DestroyNow(**it);
  }
  RemoveDeadObjects();
  current = nullptr;
}

Engine& Engine::Get() {
  assert(current && "no engine is running");
  return *current;
}

bool Engine::Exists() { return current != nullptr; }

// ---------------------------------------------------------------------------
// [SECTION] The frame
// ---------------------------------------------------------------------------

void Engine::Step() {
  // With a time scale of 1, a measured 0.5 s becomes 0.1 s, which is five fixed steps rather than
  // twenty-five.
  RunFrame(std::min(backend_.BeginFrame(), kMaxFrameTime), true);
  RunFastForward();
  // The frame's saves of the same keys again, and saves that met a lock.
  Prefs::EndOfFrame();
}

void Engine::FastForward(std::function<bool()> keepGoing, int maxFrames) {
  // A request made by a frame that is itself being run ahead is dropped, so fast-forwards never
  // nest.
  if (fastForwarding_) return;
  fastForwardWhile_ = std::move(keepGoing);
  fastForwardFrames_ = maxFrames;
}

void Engine::RunFastForward() {
  if (!fastForwardWhile_) return;
  // Taken out before the loop, so one request serves one Step and is not run again by the next.
  const std::function<bool()> keepGoing = std::exchange(fastForwardWhile_, {});
  const double frameTime = unscaledDeltaTime_;
  fastForwarding_ = true;
  // The condition is asked before each frame, so if it is already false no extra frame runs.
  for (int i = 0; i < fastForwardFrames_ && keepGoing(); ++i) RunFrame(frameTime, false);
  fastForwarding_ = false;
}

void Engine::RunFrame(double frameTime, bool live) {
  ++frameCount_;
  unscaledDeltaTime_ = frameTime;
  unscaledTime_ += frameTime;
  // A time scale of 0 gives a zero delta: no fixed step comes due, yet Update and LateUpdate still
  // run and unscaled time moves on.
  deltaTime_ = frameTime * timeScale_;
  time_ += deltaTime_;

  RunFixedSteps();

  inputEvents_.clear();
  // Frames run ahead get no input: what comes meanwhile waits for the next live frame.
  if (live) backend_.TakeInput(inputEvents_);
  // Latched even when the list is empty, so a frame run ahead does not see the previous frame's
  // events again.
  input_.Latch(inputEvents_);
  ui_->HandleInput(input_);

  RunStarts();
  ForEachLiveBehaviour(updating_, [](Behaviour& b) { b.Update(); });
  routines_.ResumeDue(RoutineScheduler::Pass::Update, time_, frameCount_);
  RunInvokes();
  RunTimedDestroys();
  tweens_->Advance(static_cast<float>(deltaTime_));

  ForEachLiveBehaviour(lateUpdating_, [](Behaviour& b) { b.LateUpdate(); });
  // Objects destroyed during Update or LateUpdate are still alive until here; flushing before the
  // render keeps them out of the picture.
  FlushDestroys();
  if (live) backend_.Render(*this);
  routines_.ResumeDue(RoutineScheduler::Pass::EndOfFrame, time_, frameCount_);
  // Catches what the end-of-frame routines destroyed, so it does not linger into the next frame.
  FlushDestroys();

  // The name is cleared before loading, so a LoadScene call made while the new scene is being
  // built is kept for the end of the next frame.
  if (!pendingScene_.empty()) DoLoadScene(std::exchange(pendingScene_, {}));
}

void Engine::RunFrames(int count) {
  for (int i = 0; i < count; ++i) Step();
}

void Engine::RunFixedSteps() {
  // The remainder carries over between frames: a delta of 0.05 runs two steps and leaves 0.01, and
  // a second 0.05 makes 0.06, which runs three.
  fixedAccumulator_ += deltaTime_;
  while (fixedAccumulator_ + kStepTolerance >= kFixedDeltaTime) {
    fixedAccumulator_ -= kFixedDeltaTime;
    fixedTime_ += kFixedDeltaTime;
    // While this is set, time() and deltaTime() answer with the fixed clock, so hooks, contact
    // events and fixed-step routines all read step time.
    inFixedStep_ = true;
    // Starts run here as well as before Update, so a behaviour gets its Start before its first
    // FixedUpdate.
    RunStarts();
    ForEachLiveBehaviour(fixedUpdating_, [](Behaviour& b) { b.FixedUpdate(); });
    physics_->Step(static_cast<float>(kFixedDeltaTime));
    physics_->DispatchContacts();
    routines_.ResumeDue(RoutineScheduler::Pass::FixedStep, fixedTime_, frameCount_);
    inFixedStep_ = false;
    // Flushed after every step, so an object destroyed in one step takes no part in the next step
    // of the same frame.
    FlushDestroys();
  }
}

template <class Hook>
void Engine::ForEachLiveBehaviour(std::vector<Behaviour*> snapshot, Hook hook) {
  // A copy: new behaviours wait for their Start; destroyed ones stay valid until the flush.
  for (Behaviour* b : snapshot) {
    // Checked just before each call, because an earlier hook in the same pass may have disabled
    // this behaviour or deactivated its object.
    if (b->IsAlive() && b->started_ && b->enabled_ && b->gameObject().activeInHierarchy()) hook(*b);
  }
}

void Engine::RunStarts() {
  // A Start may make objects whose behaviours are ready to start in the same pass.
  bool anyStarted = false;
  // Walked by index because a Start can register behaviours, which appends to this vector and may
  // move its storage.
  for (size_t i = 0; i < unstarted_.size(); ++i) {
    Behaviour* b = unstarted_[i];
    // Those skipped here stay in the list and are looked at again on the next pass, so a disabled
    // behaviour starts once it is enabled.
    if (!b->IsAlive() || b->started_ || !b->awoken_ || !b->enabled_) continue;
    if (!b->gameObject().activeInHierarchy()) continue;
    // Set before the call, so a Start that leads back into this function cannot start the same
    // behaviour twice.
    b->started_ = true;
    anyStarted = true;
    b->Start();
  }
  // Started entries leave only after the loop, which keeps the indices above valid, and the rest
  // keep their registration order.
  if (anyStarted) std::erase_if(unstarted_, [](const Behaviour* b) { return b->started_; });
}

void Engine::RunInvokes() {
  // Due calls are moved out before any of them runs. A method that schedules itself again
  // therefore lands in the new waiting list and runs in a later frame at the earliest, even with
  // no delay. Calls run in the order they were scheduled, not by due time.
  const std::vector<PendingInvoke> due = [&] {
    std::vector<PendingInvoke> ready, waiting;
    for (auto& call : invokes_) {
      (call.due <= time_ + 1e-6 ? ready : waiting).push_back(std::move(call));
    }
    invokes_ = std::move(waiting);
    return ready;
  }();
  for (const PendingInvoke& call : due) {
    Behaviour* target = call.target.get();
    if (target && !target->CallMethod(call.method))
      ReportUnansweredCall(call.method, target->gameObject().name());
  }
}

void Engine::RunTimedDestroys() {
  for (auto& entry : timedDestroys_) {
    if (entry.due <= time_ + 1e-6) {
      // Only queues the object for the next flush; the list being walked here is not touched.
      if (GameObject* o = entry.object.get()) Destroy(o);
      // An emptied reference marks the entry as done for the erase below.
      entry.object = nullptr;
    }
  }
  std::erase_if(timedDestroys_, [](const TimedDestroy& e) { return !e.object; });
}

void Engine::SetApplicationPaused(bool paused) {
  const std::vector<Behaviour*> snapshot = behaviours_;
  for (Behaviour* b : snapshot) {
    // Enabled is not asked, so a disabled behaviour on an active object is told of the pause too.
    if (b->IsAlive() && b->awoken_ && b->gameObject().activeInHierarchy()) {
      b->OnApplicationPause(paused);
    }
  }
  // The saves of the pause are in; the store tidies its log while nothing is drawn.
  if (paused) Prefs::CheckpointSoon();
}

// ---------------------------------------------------------------------------
// [SECTION] Objects and their lifecycle
// ---------------------------------------------------------------------------

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
  // Indices rise with each push, so objects_ is sorted by creation index; RemoveDeadObjects
  // depends on that.
  objects_.push_back(std::make_unique<GameObject>(std::move(name), nextCreationIndex_++));
  GameObject* object = objects_.back().get();
  if (parent) object->transform().SetParent(parent, false);
  return object;
}

void Engine::Register(Behaviour& behaviour, uint8_t frameHooks) {
  // Each list below is appended to in this same order, which keeps all of them sorted by
  // registration index for the sweep.
  behaviour.registrationIndex_ = nextRegistrationIndex_++;
  behaviours_.push_back(&behaviour);
  unstarted_.push_back(&behaviour);
  if (frameHooks & Behaviour::kUpdateHook) updating_.push_back(&behaviour);
  if (frameHooks & Behaviour::kFixedUpdateHook) fixedUpdating_.push_back(&behaviour);
  if (frameHooks & Behaviour::kLateUpdateHook) lateUpdating_.push_back(&behaviour);
  // During a build the hooks wait, so an Awake can find objects that the builder creates after its
  // own.
  if (buildDepth_ > 0) {
    pendingAwake_.push_back(&behaviour);
    return;
  }
  // A behaviour on an inactive object gets no Awake now; ActivateTree sends it when the object
  // first becomes active.
  if (behaviour.gameObject().activeInHierarchy()) {
    Awaken(behaviour);
    if (behaviour.enabled_) SendEnable(behaviour);
  }
}

void Engine::BeginBuild() { ++buildDepth_; }

void Engine::EndBuild() {
  assert(buildDepth_ > 0);
  // Only the outermost build sends the hooks. A scene builder that calls Instantiate goes from
  // depth 1 to 2 and back to 1, so the instance's behaviours wake with the rest of the scene.
  if (--buildDepth_ > 0) return;
  // Taken out first, because an Awake may instantiate something and so run a whole build of its
  // own, with its own batch.
  const std::vector<Ref<Behaviour>> batch = std::exchange(pendingAwake_, {});
  for (const Ref<Behaviour>& ref : batch) {
    Behaviour* b = ref.get();
    if (!b || b->awoken_ || !b->gameObject().activeInHierarchy()) continue;
    Awaken(*b);
    // Activity is asked again because the Awake just run may have deactivated the object.
    if (b->enabled_ && b->gameObject().activeInHierarchy()) SendEnable(*b);
  }
}

void Engine::Awaken(Behaviour& b) {
  if (b.awoken_) return;
  // Set before the call, so an Awake that toggles its own behaviour or object does not run again.
  b.awoken_ = true;
  b.Awake();
}

void Engine::SendEnable(Behaviour& b) {
  // This flag pairs the two hooks: OnEnable is not repeated without an OnDisable between, and
  // OnDisable goes only to a behaviour that had its OnEnable.
  if (b.enableNotified_) return;
  b.enableNotified_ = true;
  b.OnEnable();
}

void Engine::SendDisable(Behaviour& b) {
  if (!b.enableNotified_) return;
  b.enableNotified_ = false;
  b.OnDisable();
}

void Engine::OnBehaviourEnabledChanged(Behaviour& b) {
  // Nothing is lost by returning: EndBuild, or ActivateTree for an inactive object, reads the
  // enabled flag when its turn comes.
  if (buildDepth_ > 0 || !b.gameObject().activeInHierarchy()) return;
  if (b.enabled_) {
    Awaken(b);
    SendEnable(b);
  } else {
    SendDisable(b);
  }
}

void Engine::OnActivityChanged(GameObject& object, bool active) {
  // Components such as colliders hear of the change before any behaviour hook of this object runs.
  for (auto& c : object.components_) c->OnActiveChanged(active);
  if (active) {
    ActivateTree(object);
  } else {
    DeactivateTree(object);
  }
}

void Engine::ActivateTree(GameObject& object) {
  if (buildDepth_ == 0) {
    for (Behaviour* b : object.GetComponents<Behaviour>()) {
      // A disabled behaviour is still awoken when its object becomes active; only its OnEnable is
      // held back.
      Awaken(*b);
      if (b->enabled_ && object.activeInHierarchy()) SendEnable(*b);
    }
  }
  // Walks a copy, since hooks may add or move children.
  for (GameObject* child : std::vector<GameObject*>(object.transform().children())) {
    // A child switched off by itself stays inactive whatever its parent does, so its subtree sees
    // no change.
    if (child->activeSelf()) OnActivityChanged(*child, true);
  }
}

void Engine::DeactivateTree(GameObject& object) {
  for (Behaviour* b : object.GetComponents<Behaviour>()) SendDisable(*b);
  // Routines are stopped, not paused: ActivateTree does not bring them back.
  routines_.StopOwnedBy(object);
  for (GameObject* child : std::vector<GameObject*>(object.transform().children())) {
    if (child->activeSelf()) OnActivityChanged(*child, false);
  }
}

GameObject* Engine::Instantiate(const Template& factory, Vec3 position, Quaternion rotation) {
  if (!factory) {
    Log("Instantiate: empty template");
    return nullptr;
  }
  // The build holds back Awake until the position and rotation are set, so hooks already see the
  // final placement.
  BeginBuild();
  GameObject* root = factory.build();
  if (root) {
    root->transform().SetPosition(position);
    root->transform().SetRotation(rotation);
  }
  EndBuild();
  return root;
}

void Engine::Destroy(GameObject* object, float delay) {
  if (!object || !object->IsAlive()) return;
  if (delay > 0) {
    timedDestroys_.push_back({object, time() + delay});
    return;
  }
  // Repeated requests before the flush queue the object once. A delayed request does not set this
  // flag, so an immediate one can still overtake it.
  if (object->destroyRequested_) return;
  object->destroyRequested_ = true;
  pendingDestroy_.push_back(object);
}

void Engine::Destroy(Component* component) {
  if (component && component->IsAlive()) pendingComponentDestroy_.push_back(component);
}

void Engine::DestroyImmediate(GameObject* object) {
  if (!object || !object->IsAlive()) return;
  DestroyNow(*object);
  RemoveDeadObjects();
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // Only whole trees survive a load; a child goes with its root.
  GameObject* root = object;
  while (Transform* p = root->transform().parent()) root = &p->gameObject();
  // DoLoadScene reads this flag on roots only, so setting it on a child would have no effect.
  root->dontDestroyOnLoad_ = true;
}

void Engine::FlushDestroys() {
  // Loops because OnDisable and OnDestroy hooks can queue further destroys; these end in the same
  // flush.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    for (const Ref<Component>& ref : std::exchange(pendingComponentDestroy_, {})) {
      Component* c = ref.get();
      if (!c) continue;
      if (auto* b = dynamic_cast<Behaviour*>(c)) {
        SendDisable(*b);
        // A behaviour that never had its Awake gets no OnDestroy either.
        if (b->awoken_) b->OnDestroy();
        routines_.StopOwnedBy(*b);
      }
      // Marks the component as ended; the memory stays until RemoveDeadObjects, so snapshots still
      // being walked can read it.
      c->EndLife();
      NoteEnded(*c);
    }
    for (const Ref<GameObject>& ref : std::exchange(pendingDestroy_, {})) {
      if (GameObject* o = ref.get()) DestroyNow(*o);
    }
  }
  RemoveDeadObjects();
}

void Engine::CollectTree(GameObject& object, std::vector<GameObject*>& into) {
  // Parents come before their children, so the last hooks run from the root downwards.
  into.push_back(&object);
  for (GameObject* child : object.transform().children()) CollectTree(*child, into);
}

void Engine::DestroyNow(GameObject& object) {
  std::vector<GameObject*> tree;
  CollectTree(object, tree);
  // If the object is already inactive, its behaviours had their OnDisable when it was deactivated.
  if (object.activeInHierarchy()) {
    for (GameObject* o : tree) {
      for (Behaviour* b : o->GetComponents<Behaviour>()) SendDisable(*b);
    }
  }
  // A second pass, so every OnDisable in the tree comes before the first OnDestroy, and all these
  // hooks run while the tree's objects are still alive.
  for (GameObject* o : tree) {
    for (Behaviour* b : o->GetComponents<Behaviour>()) {
      if (b->awoken_) b->OnDestroy();
    }
    routines_.StopOwnedBy(*o);
  }
  routines_.FreeDead();
  object.transform().Detach();
  for (GameObject* o : tree) {
    for (auto& c : o->components_) {
      c->EndLife();
      NoteEnded(*c);
    }
    o->EndLife();
    NoteEnded(*o);
  }
}

void Engine::NoteEnded(Component& component) {
  // Noted once per ended component, so an object with three of them appears three times;
  // SortUnique removes the repeats.
  ownersOfEnded_.push_back(&component.gameObject());
  if (auto* b = dynamic_cast<Behaviour*>(&component)) endedBehaviours_.push_back(b);
}

void Engine::NoteEnded(GameObject& object) { endedObjects_.push_back(&object); }

namespace {

// Sorts `ended` by `key` and drops repeats.
template <class T, class Key>
void SortUnique(std::vector<T*>& ended, Key key) {
  // Equal pointers must end up side by side for unique to drop them, which holds because each
  // object has its own index.
  std::sort(ended.begin(), ended.end(), [&](T* a, T* b) { return key(a) < key(b); });
  ended.erase(std::unique(ended.begin(), ended.end()), ended.end());
}

// Takes `ended` (sorted by `key`) out of `list` (in the same order), keeping the
// others' order and reading only the entries a binary search meets; `take` gets
// each one taken out, in the list's order.
template <class Entry, class T, class Key, class Take>
void EraseEnded(std::vector<Entry>& list, const std::vector<T*>& ended, Key key, Take take) {
  std::vector<size_t> places;
  auto from = list.begin();
  for (T* e : ended) {
    // Both sides are sorted, so each search goes on from where the last one stopped.
    from = std::lower_bound(from, list.end(), key(e),
                            [&](const Entry& entry, int64_t k) { return key(&*entry) < k; });
    // Later keys are larger still, so none of them can be in the list either.
    if (from == list.end()) break;
    // The search may land on a neighbour: a behaviour without an Update hook, for example, is not
    // in updating_.
    if (&*(*from) == e) places.push_back(static_cast<size_t>(from - list.begin()));
  }
  if (places.empty()) return;
  // Survivors slide down over the gaps. With keys 2, 5, 7, 9 and 5 and 9 ended, the places are 1
  // and 3: 7 moves to place 1 and the list is cut to 2, 7.
  size_t write = places.front();
  for (size_t i = 0; i < places.size(); ++i) {
    // Must come before the moves below, which overwrite this entry; for objects_ it is where
    // ownership is handed over.
    take(list[places[i]]);
    const size_t end = i + 1 < places.size() ? places[i + 1] : list.size();
    for (size_t read = places[i] + 1; read < end; ++read) list[write++] = std::move(list[read]);
  }
  list.resize(write);
}

}  // namespace

void Engine::RemoveDeadObjects() {
  // Runs after every flush; most flushes have ended nothing.
  if (endedObjects_.empty() && ownersOfEnded_.empty()) return;
  const auto registration = [](const Behaviour* b) { return b->registrationIndex_; };
  std::vector<Behaviour*> behaviours = std::exchange(endedBehaviours_, {});
  SortUnique(behaviours, registration);
  // The lists are purged while the ended behaviours still exist, since the search reads the
  // registration index through their pointers.
  for (auto* list : {&behaviours_, &updating_, &fixedUpdating_, &lateUpdating_, &unstarted_}) {
    EraseEnded(*list, behaviours, registration, [](Behaviour*) {});
  }
  // Ended components go in the objects' order, all before any object is freed.
  const auto creation = [](const GameObject* o) { return o->creationIndex(); };
  std::vector<GameObject*> owners = std::exchange(ownersOfEnded_, {});
  SortUnique(owners, creation);
  for (GameObject* o : owners) {
    // The raw pointers go first; freeing the components first would leave this test reading freed
    // memory.
    std::erase_if(o->behaviours_, [](const Behaviour* b) { return !b->IsAlive(); });
    std::erase_if(o->components_,
                  [](const std::unique_ptr<Component>& c) { return !c->IsAlive(); });
  }
  std::vector<GameObject*> ended = std::exchange(endedObjects_, {});
  SortUnique(ended, creation);
  std::vector<std::unique_ptr<GameObject>> dead;
  EraseEnded(objects_, ended, creation,
             [&](std::unique_ptr<GameObject>& o) { dead.push_back(std::move(o)); });
  // Children are freed before parents so a destructor never sees a freed parent.
  std::reverse(dead.begin(), dead.end());
  // DestroyNow detached only the top of each tree, so links inside it remain; they are all dropped
  // before the first object is freed.
  for (auto& o : dead) o->transform().children_.clear();
  dead.clear();
}

// ---------------------------------------------------------------------------
// [SECTION] Finding
// ---------------------------------------------------------------------------

GameObject* Engine::Find(std::string_view name) const {
  // Walks in creation order, so among active objects of the same name the oldest wins.
  for (const auto& o : objects_) {
    if (o->IsAlive() && o->name() == name && o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_) {
    if (o->IsAlive() && o->tag() == tag && o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  for (const auto& o : objects_) {
    if (o->IsAlive() && o->tag() == tag && o->activeInHierarchy()) found.push_back(o.get());
  }
  return found;
}

std::vector<GameObject*> Engine::ActiveObjects() const {
  std::vector<GameObject*> found;
  CollectActiveObjects(found);
  return found;
}

void Engine::CollectActiveObjects(std::vector<GameObject*>& found) const {
  found.clear();
  for (const auto& o : objects_) {
    if (o->IsAlive() && o->activeInHierarchy()) found.push_back(o.get());
  }
}

// ---------------------------------------------------------------------------
// [SECTION] Delayed calls
// ---------------------------------------------------------------------------

void Engine::ScheduleInvoke(Behaviour& target, std::string method, float delay) {
  // A negative delay counts as zero. Scheduled from Update with no delay, the call is due at the
  // current time and runs later in the same frame.
  invokes_.push_back({&target, std::move(method), time() + std::max(0.0f, delay)});
}

void Engine::CancelInvokes(const Behaviour& target, std::string_view method) {
  std::erase_if(invokes_, [&](const PendingInvoke& call) {
    // An empty method name matches every pending call of the target.
    return call.target == &target && (method.empty() || call.method == method);
  });
}

bool Engine::HasInvoke(const Behaviour& target, std::string_view method) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const PendingInvoke& call) {
    return call.target == &target && (method.empty() || call.method == method);
  });
}

// ---------------------------------------------------------------------------
// [SECTION] Scenes
// ---------------------------------------------------------------------------

void Engine::RegisterScene(std::string name, int buildIndex, SceneBuilder builder) {
  // Registering a name again replaces its build index and builder.
  scenes_[std::move(name)] = {buildIndex, std::move(builder)};
}

// Only the latest request in a frame counts, as each one overwrites the name before it.
void Engine::LoadScene(std::string_view name) { pendingScene_ = std::string(name); }

void Engine::LoadSceneNow(std::string_view name) { DoLoadScene(std::string(name)); }

int Engine::activeSceneBuildIndex() const {
  auto it = scenes_.find(activeScene_);
  // Gives -1 when the active name is not registered, as before the first scene load.
  return it == scenes_.end() ? -1 : it->second.buildIndex;
}

void Engine::DoLoadScene(const std::string& name) {
  auto it = scenes_.find(name);
  // An unknown name leaves the current scene untouched, because this test comes before anything is
  // destroyed.
  if (it == scenes_.end()) {
    Log("LoadScene: no scene named \"" + name + "\"");
    return;
  }
  // Roots are gathered before any is destroyed, because OnDestroy hooks may create objects and so
  // change objects_ during the walk.
  for (auto& o : std::vector<GameObject*>([&] {
         std::vector<GameObject*> roots;
         for (auto& obj : objects_) {
           if (obj->IsAlive() && !obj->transform().parent() && !obj->dontDestroyOnLoad_) {
             roots.push_back(obj.get());
           }
         }
         return roots;
       }())) {
    DestroyNow(*o);
  }
  RemoveDeadObjects();
  // The old scene's last saves are in; a loading frame is the store's quiet moment.
  Prefs::CheckpointSoon();
  // Calls waiting on ended behaviours are dropped; those of objects kept across the load stay
  // scheduled.
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                [](const PendingInvoke& c) { return !c.target; }),
                 invokes_.end());
  // Set before the builder runs, so the new scene's Awake hooks already read its name and load
  // count.
  activeScene_ = name;
  ++sceneLoads_;
  BeginBuild();
  it->second.builder();
  EndBuild();
}

}  // namespace platform
