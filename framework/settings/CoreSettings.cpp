/*
 * Loads the core settings asset by its fixed resource name and registers the fields it is read
 * into.
 */
#include "framework/settings/CoreSettings.h"

#include "engine/core/Reflect.h"
#include "engine/resources/ResourceCache.h"

namespace Zentor {

// The result can be null, so callers must check it.
CoreSettings* CoreSettings::Load() { return engine::Resources::Load<CoreSettings>(kResourceName); }

KIVRA_REGISTER_ASSET(CoreSettings, engine::ScriptableObject) {
  type.Field("currentBuildProfile", &CoreSettings::currentBuildProfile)
      .Field("appVersion", &CoreSettings::appVersion)
      .Field("appID", &CoreSettings::appID)
      .Field("defaultSharedVariables", &CoreSettings::defaultSharedVariables);
}

}  // namespace Zentor
