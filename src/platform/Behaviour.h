#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace platform {

class Collider2D;
struct Collision2D;

// Base of every piece of game logic. The engine calls the hooks below; each
// says when it runs. Any hook may create objects, start routines and request
// destroys (they take effect at the end of the frame step).
class Behaviour : public Component {
 public:
  // The per-frame hooks a class has of its own; the engine walks only the
  // behaviours whose class has the hook it runs.
  enum FrameHook : uint8_t { kUpdateHook = 1, kFixedUpdateHook = 2, kLateUpdateHook = 4 };
  static constexpr uint8_t kEveryFrameHook = kUpdateHook | kFixedUpdateHook | kLateUpdateHook;

  // A disabled behaviour gets no hooks, but its routines and delayed calls go on.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  // Starts a routine: it runs at once up to its first wait. It dies with this
  // object (destroy or deactivation).
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

  // Calls the named method after `delay` seconds of game time.
  void Invoke(std::string_view method, float delay);
  void CancelInvoke(std::string_view method);
  void CancelInvoke();
  bool IsInvoking(std::string_view method) const;

  // Methods reachable by name; classes with such methods override this
  // through a NamedMethods table. Returns false for an unknown name.
  virtual bool CallMethod(std::string_view /*method*/) { return false; }

  // --- Hooks ---
  // On creation: inside Instantiate or AddComponent, or for a loaded scene
  // before any Start of that scene. Runs once, when the object is first active.
  virtual void Awake() {}
  // Each time the behaviour becomes enabled on an active object (after Awake).
  virtual void OnEnable() {}
  // Once, before the first FixedUpdate or Update of this behaviour.
  virtual void Start() {}
  // Every frame, after the fixed steps and the input latch.
  virtual void Update() {}
  // Every fixed step (0.02 s), before the physics step. May set velocities and forces.
  virtual void FixedUpdate() {}
  // Every frame, after all Updates, routines, delayed calls and tweens.
  virtual void LateUpdate() {}
  // When the behaviour is disabled or its object deactivated or destroyed.
  virtual void OnDisable() {}
  // When the destroy takes effect, after OnDisable. Must not create objects.
  virtual void OnDestroy() {}
  // Contacts, delivered after the physics step, never inside it: the other
  // collider. May change physics (bodies, colliders, layers) freely.
  virtual void OnTriggerEnter(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter(const Collision2D& /*collision*/) {}
  virtual void OnCollisionStay(const Collision2D& /*collision*/) {}
  // The app goes to the background (true) or comes back (false).
  virtual void OnApplicationPause(bool /*paused*/) {}

 private:
  friend class Engine;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // OnEnable ran and OnDisable has not yet
  // Its place in the engine's lists, which keep the order behaviours came in.
  int64_t registrationIndex_ = 0;
};

}  // namespace platform
