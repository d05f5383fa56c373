/*
 * Each test asks the settings API for the flag named in buildFlagName and passes the answer to
 * TriggerActivation.
 */
#include "framework/checks/BuildFlagCheck.h"

#include "engine/core/Reflect.h"
#include "framework/settings/ztSettings.h"

namespace Zentor {

void BuildFlagCheck::CheckCondition() { TriggerActivation(ZT::Settings::API::ztSettings::HasBuildFlag(buildFlagName)); }

KIVRA_REGISTER_COMPONENT(BuildFlagCheck, CheckBase) { type.Field("buildFlagName", &BuildFlagCheck::buildFlagName); }

}  // namespace Zentor
