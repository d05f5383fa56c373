#pragma once
// The app's core settings, loaded as the resource "Settings/CoreSettings": the current build
// profile, the app's version text and id, and the setting defaults shared by every profile.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/resources/Asset.h"
#include "framework/settings/BuildProfile.h"
#include "framework/settings/DefaultLocalVariable.h"

namespace Zentor {

class CoreSettings : public engine::ScriptableObject {
 public:
  static constexpr const char* kResourceName = "Settings/CoreSettings";

  engine::Ref<BuildProfile> currentBuildProfile;
  std::string appVersion;
  std::string appID;
  std::vector<DefaultLocalVariable> defaultSharedVariables;

  // The core settings asset of the build, or none (the loader has logged why).
  static CoreSettings* Load();
};

}  // namespace Zentor
