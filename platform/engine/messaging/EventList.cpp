/*
 * Runs an event in two groups: first the calls configured in the scene, each resolved by name on
 * its target when invoked, then the listeners added by code. One Value travels through both,
 * though a configured call takes it only when marked dynamic. Tokens come from a counter that
 * never goes back, so removing listeners does not free their numbers for later ones.
 */
#include "engine/messaging/EventList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/log/Log.h"

namespace engine {

int EventList::AddListener(std::function<void()> listener) {
  return AddListener(Listener([l = std::move(listener)](const Value&) { l(); }));
}

int EventList::AddListener(Listener listener) {
  int token = nextToken_++;
  listeners_.push_back({token, std::move(listener)});
  return token;
}

void EventList::RemoveListener(int token) {
  std::erase_if(listeners_, [token](const Entry& e) { return e.token == token; });
}

void EventList::RemoveAllListeners() { listeners_.clear(); }

namespace {

// The first component that has the method takes the call, and the search stops there.
void InvokeCall(const PersistentCall& call, const Value& eventArg) {
  GameObject* go = call.target.get();
  if (!go) return;  // the target is gone; the engine skips such calls quietly
  const Value& arg = call.dynamic ? eventArg : call.argument;
  if (call.type == "GameObject" || (call.type.empty() && call.method == "SetActive")) {
    if (call.method == "SetActive") {
      go->SetActive(arg.AsBool());
      return;
    }
    Log::Warning("event list: GameObject has no method '" + call.method + "'");
    return;
  }
  for (const auto& c : go->components()) {
    const TypeInfo* type = c->typeInfo();
    if (!type) continue;
    if (!call.type.empty()) {
      // A type name the registry does not know matches no component, so the call ends in the
      // warning below.
      const TypeInfo* wanted = TypeRegistry::Instance().Find(call.type);
      if (!wanted || !type->IsA(wanted)) continue;
    }
    if (const MethodInfo* m = type->FindMethod(call.method)) {
      Value ignored;
      InvokeMethod(c.get(), *type, *m, arg, &ignored);
      return;
    }
  }
  Log::Warning("event list: no method '" + call.method + "' on '" + call.targetPath + "'");
}

}  // namespace

void EventList::Invoke(const Value& arg) const {
  // Copies, so that a call may change the lists while they run.
  auto calls_copy = calls;
  for (const auto& call : calls_copy) InvokeCall(call, arg);
  // Taken after the scene calls have run, so a listener they add is still called in this round.
  auto listeners_copy = listeners_;
  for (const auto& e : listeners_copy) e.fn(arg);
}

}  // namespace engine
