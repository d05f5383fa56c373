#pragma once
// Which build profile this run uses: the one the player was told to use (--profile NAME, the
// profile's asset name, looked up under "Settings/Profiles/"), else the core settings' current
// one. Decided once per process.

#include <string>

namespace Zentor {

class BuildProfile;
class CoreSettings;

class ProfileSelector {
 public:
  static constexpr const char* kProfileFolder = "Settings/Profiles/";

  ProfileSelector() = delete;

  // None when no profile is set, or (with an error logged) when the named one is missing or
  // its name is not a plain asset name.
  static BuildProfile* Current(const CoreSettings* core);

  // True for names made of letters, digits, '_', '-' and '.', without "..".
  static bool IsPlainAssetName(const std::string& name);
};

}  // namespace Zentor
