/*
 * Carries out a behaviour's own requests by passing them to the running engine: routines go to its
 * scheduler, calls by name to its invoke list, and enabling to its activation code. Starting a
 * routine by name looks the method up in the type record, runs it to get a Routine, then takes the
 * same path as starting one directly. Only the destructor and SetEnabled accept that no engine is
 * running.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "engine/routines/RoutineScheduler.h"

namespace engine {

Behaviour::~Behaviour() {
  if (auto* e = Engine::CurrentOrNull(); e && !routines_.empty()) e->routines().StopAll(this);
}

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  // Set before the refresh, because RefreshBehaviour compares this flag with activeEnabled_.
  enabled_ = value;
  if (auto* e = Engine::CurrentOrNull()) e->RefreshBehaviour(this);
}

Coroutine Behaviour::StartCoroutine(Routine routine, std::string name) {
  // Only the object's state counts: a disabled behaviour on an active object may still start
  // routines.
  if (!gameObject() || !gameObject()->activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object '" +
               (gameObject() ? gameObject()->name() : std::string("?")) + "' is inactive!");
    return Coroutine();
  }
  return Engine::Current().routines().Start(this, std::move(routine), std::move(name));
}

Coroutine Behaviour::StartCoroutine(const std::string& methodName) { return StartCoroutine(methodName, Value()); }

Coroutine Behaviour::StartCoroutine(const std::string& methodName, const Value& arg) {
  const TypeInfo* type = typeInfo();
  const MethodInfo* m = type ? type->FindMethod(methodName) : nullptr;
  if (!m || !m->returnsRoutine) {
    Log::Error("Coroutine '" + methodName + "' couldn't be started: no such routine on " + typeName());
    return Coroutine();
  }
  Routine r;
  void* self = type->cast(this);
  m->invoke(self, arg, &r);
  // The method name becomes the routine's name, the key that StopCoroutine by name passes on.
  return StartCoroutine(std::move(r), methodName);
}

void Behaviour::StopCoroutine(const Coroutine& routine) {
  if (routine.state()) Engine::Current().routines().Stop(routine.state());
}

void Behaviour::StopCoroutine(const std::string& name) { Engine::Current().routines().StopNamed(this, name); }

void Behaviour::StopAllCoroutines() { Engine::Current().routines().StopAll(this); }

void Behaviour::Invoke(const std::string& methodName, float delay) {
  // A repeat of -1 makes it a single call, as RunInvokes repeats only above zero.
  Engine::Current().AddInvoke(this, methodName, delay, -1.0);
}

void Behaviour::InvokeRepeating(const std::string& methodName, float delay, float repeatRate) {
  Engine::Current().AddInvoke(this, methodName, delay, repeatRate);
}

void Behaviour::CancelInvoke() { Engine::Current().CancelInvokes(this, nullptr); }

void Behaviour::CancelInvoke(const std::string& methodName) { Engine::Current().CancelInvokes(this, &methodName); }

bool Behaviour::IsInvoking(const std::string& methodName) const {
  return Engine::Current().IsInvoking(this, methodName);
}

}  // namespace engine
