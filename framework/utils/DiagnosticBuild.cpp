/*
 * Looks the profile up afresh on each call, so an early false can later become true.
 */
#include "framework/utils/DiagnosticBuild.h"

#include "framework/core/ZtApi.h"
#include "framework/settings/Settings.h"

namespace Zentor {

bool DiagnosticBuild::IsEnabled() {
  Settings* settings = ZtApi::Settings();
  BuildProfile* profile = settings ? settings->BuildProfile() : nullptr;
  return profile && profile->devMode;
}

}  // namespace Zentor
