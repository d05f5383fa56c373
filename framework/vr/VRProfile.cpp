/*
 * Looks up the profile and flags afresh on each call, so a profile loaded later is picked up.
 */
#include "framework/vr/VRProfile.h"

#include "engine/core/Engine.h"
#include "framework/core/ZtApi.h"
#include "framework/settings/Settings.h"

namespace Zentor {

namespace {
struct DefaultProfile {
  BuildProfile profile;
};
}  // namespace

const BuildProfile& VRProfile::Current() {
  if (Settings* settings = ZtApi::Settings())
    if (const BuildProfile* bp = settings->BuildProfile()) return *bp;
  // Also reached when settings exist without a profile. The static slot keeps the returned
  // reference valid after the call.
  return engine::Static<DefaultProfile>().profile;
}

bool VRProfile::HasBuildFlag(const std::string& flag) {
  Settings* settings = ZtApi::Settings();
  return settings && settings->HasBuildFlag(flag);
}

}  // namespace Zentor
