#pragma once
// A component with an enabled flag and the engine's callbacks. App components derive from it
// and override only the callbacks they use; the engine schedules Update, LateUpdate and
// FixedUpdate only for types that override them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Value.h"
#include "engine/routines/Routine.h"

namespace engine {

class Collider;
class Routine;
class RoutineState;
class Coroutine;
class PointerEventData;

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Enabled and on an object active in the hierarchy.
  bool isActiveAndEnabled() const { return activeEnabled_; }

  // Lifecycle callbacks, called by the engine.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationFocus(bool focused) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter(Collider* other) {}
  virtual void OnTriggerExit(Collider* other) {}

  // Routines run on this behaviour and die with it (destroyed or its object deactivated).
  // The routine runs at once up to its first wait.
  Coroutine StartCoroutine(Routine routine, std::string name = "");
  // Starts the registered method of that name that returns a routine.
  Coroutine StartCoroutine(const std::string& methodName);
  Coroutine StartCoroutine(const std::string& methodName, const Value& arg);
  void StopCoroutine(const Coroutine& routine);
  // Stops every routine started under that name.
  void StopCoroutine(const std::string& name);
  void StopAllCoroutines();

  // Calls the registered method of that name after `delay` seconds of game time.
  void Invoke(const std::string& methodName, float delay);
  void InvokeRepeating(const std::string& methodName, float delay, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(const std::string& methodName);
  bool IsInvoking(const std::string& methodName) const;

 protected:
  Behaviour() = default;
  ~Behaviour() override;

 private:
  friend class Engine;
  friend class GameObject;
  friend class RoutineScheduler;
  friend class SceneBuilder;
  bool enabled_ = true;
  bool activeEnabled_ = false;  // what OnEnable/OnDisable last reported
  bool startCalled_ = false;
  bool startQueued_ = false;
  int updateSlot_ = -1;
  int lateUpdateSlot_ = -1;
  int fixedUpdateSlot_ = -1;
  std::vector<RoutinePtr> routines_;
};

}  // namespace engine
