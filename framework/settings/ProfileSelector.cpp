/*
 * Resolves the build profile from the launch option when one is given, and otherwise from the core
 * settings passed in. The outcome for the launch option, good or bad, stays in a process-wide
 * ProfileSelection, while the core settings' profile is read afresh on each call.
 */
#include "framework/settings/ProfileSelector.h"

#include "engine/core/Engine.h"
#include "engine/core/LaunchOptions.h"
#include "engine/log/Log.h"
#include "engine/resources/ResourceCache.h"
#include "engine/util/AsciiText.h"
#include "framework/settings/BuildProfile.h"
#include "framework/settings/CoreSettings.h"

namespace Zentor {

namespace {
struct ProfileSelection {
  bool decided = false;
  engine::Ref<BuildProfile> named;  // the launch option's profile, once looked up
};
}  // namespace

bool ProfileSelector::IsPlainAssetName(const std::string& name) {
  // Names are joined straight onto kProfileFolder, so "v1.2" passes while "a..b" and "sub/x" do
  // not.
  if (name.empty() || name.size() > 128 || name.find("..") != std::string::npos) return false;
  for (char c : name) {
    const bool ok = engine::AsciiText::IsLetterOrDigit(c) || c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

BuildProfile* ProfileSelector::Current(const CoreSettings* core) {
  const std::string& wanted = engine::Static<engine::LaunchOptions>().profile;
  if (wanted.empty()) return core ? core->currentBuildProfile.get() : nullptr;
  auto& sel = engine::Static<ProfileSelection>();
  if (!sel.decided) {
    // Set before the lookup so that a failure is remembered too: later calls return null without a
    // second error, and without falling back to the core settings' profile.
    sel.decided = true;
    if (!IsPlainAssetName(wanted)) {
      engine::Log::Error("[zentor] build profile name '" + wanted + "' is not a plain asset name");
    } else if (auto* p = engine::Resources::Load<BuildProfile>(kProfileFolder + wanted)) {
      sel.named = engine::Ref<BuildProfile>(p);
    } else {
      engine::Log::Error("[zentor] build profile '" + wanted + "' not found under " + kProfileFolder);
    }
  }
  return sel.named.get();
}

}  // namespace Zentor
