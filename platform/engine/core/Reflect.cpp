#include "engine/core/Reflect.h"

#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/log/Log.h"

namespace engine {

bool InvokeMethod(Object* target, const TypeInfo& type, const MethodInfo& method, const Value& arg, Value* result) {
  void* self = type.cast(target);
  if (!self) return false;
  try {
    Routine routine;
    Value r = method.invoke(self, arg, &routine);
    if (result) *result = std::move(r);
    if (method.returnsRoutine && routine.valid()) {
      // A method that returns a routine runs it on its own behaviour, as messages do.
      if (auto* b = dynamic_cast<Behaviour*>(target)) b->StartCoroutine(std::move(routine), method.name);
    }
  } catch (const std::exception& e) {
    Log::Error(type.name + "." + method.name + " failed: " + e.what());
  }
  return true;
}

}  // namespace engine
