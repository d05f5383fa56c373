/*
 * Gives static code a Behaviour to start routines on and keeps it in one process-wide slot.
 */
#include "framework/core/InternalUtil.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/core/ZTRuntime.h"
#include "framework/core/ZtApi.h"

namespace Zentor::Internal {

namespace {
struct RuntimeHost {
  engine::Ref<engine::Behaviour> host;
};
}  // namespace

engine::Behaviour* InternalUtil::GetRuntimeBehaviour() {
  auto& slot = engine::Static<RuntimeHost>();
  // Once the fallback host is cached it stays in use even if a framework object wakes later, for
  // as long as the slot still yields it.
  if (engine::Behaviour* cached = slot.host.get()) return cached;
  if (ZtApi* framework = ZtApi::instance()) {
    slot.host = engine::Ref<engine::Behaviour>(framework);
  } else {
    engine::GameObject* go = engine::GameObject::Create(kRuntimeObject);
    engine::DontDestroyOnLoad(go);
    slot.host = engine::Ref<engine::Behaviour>(go->AddComponent<ZTRuntime>());
  }
  return slot.host.get();
}

}  // namespace Zentor::Internal
