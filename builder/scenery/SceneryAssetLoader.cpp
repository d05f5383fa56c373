/*
 * Loads bundles into a shared table by name and makes objects from them. LoadBundleAsync handles
 * one name; LoadBundlesAsync starts the routine RunList, which calls it for one name after another
 * and reports through a shared handle. InstantiateScenery starts no download, so a bundle must
 * have finished loading first. UnloadBundles empties the table and raises the generation number,
 * which each load compares with the one it started under to learn that it is late.
 */
#include "builder/scenery/SceneryAssetLoader.h"

#include <charconv>
#include <map>
#include <utility>

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/resources/ResourceCache.h"
#include "engine/routines/Routine.h"
#include "framework/bundles/ztAssetBundles.h"
#include "framework/core/InternalUtil.h"

namespace TRX {

using ZT::AssetBundles::API::Progress;
using ZT::AssetBundles::API::ztAssetBundles;

namespace {

struct LoaderState {
  std::map<std::string, engine::Ref<engine::AssetBundle>> bundles;
  // Counts the UnloadBundles calls, so a load that began before one is known as late.
  int generation = 0;
};

LoaderState& State() { return engine::Static<LoaderState>(); }

// A progress value as the log shows it: the shortest text that reads back ("0", "0.5", "1").
std::string NumberText(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// The state of one name of a list load, shared by its callbacks and the routine.
struct ListStep {
  bool waiting = true;
  bool error = false;
};

// The arguments are taken by value because the routine goes on after LoadBundlesAsync has
// returned; references to that call's variables would dangle.
engine::Routine RunList(std::vector<std::string> names, std::shared_ptr<AggregatedProgress> handle,
                        SceneryAssetLoader::Done done, SceneryAssetLoader::Failed failed) {
  // A list that began before an UnloadBundles stops too: its bundles stay out of the table.
  const int generation = State().generation;
  auto ended = [&handle, generation] { return handle->IsCancelled() || State().generation != generation; };
  for (const std::string& name : names) {
    if (ended()) co_return;
    engine::Log::Info("START BUNDLE DOWNLOAD: " + name);
    auto step = std::make_shared<ListStep>();
    auto onDone = [step, name] {
      step->waiting = false;
      engine::Log::Info("DONE BUNDLE DOWNLOAD: " + name);
    };
    // A failure ends the whole list: the names after it are not tried, and done is not called.
    auto onFailed = [step, handle, failed](const std::string& text) {
      step->waiting = false;
      step->error = true;
      if (!handle->IsCancelled() && failed) failed(text);
    };
    handle->current = SceneryAssetLoader::LoadBundleAsync(name, onDone, onFailed);
    // A name that is already loaded runs onDone inside the call above, so this loop is skipped and
    // no frame is spent on it.
    while (step->waiting) {
      // This check is needed to leave the loop after UnloadBundles: LoadBundleAsync then drops
      // both callbacks, so waiting would stay true forever.
      if (ended()) co_return;
      engine::Log::Info("PROGRESS: " + NumberText(handle->GetProgress()) + "[" + NumberText(handle->step) + "/" +
                        NumberText(handle->totalCount) + "]");
      co_await engine::EndOfFrame{};
    }
    if (step->error || ended()) co_return;
    // The step is counted only after success. With two names, the second one half loaded reads 1 /
    // 2 + 0.5 = 1.
    handle->step += 1;
  }
  // From here the handle reads exactly 1, and the wait gives a bar one frame to show it before
  // done runs. An empty list comes straight here too, so its count of 0 is never divided by.
  handle->done = true;
  co_await engine::EndOfFrame{};
  if (!ended() && done) done();
}

// "Resources/SceneryLocations/x" and "Resources/SceneryLocations/x/" name the same folder; ""
// (a pack without a bundle) is the resources' root.
std::string BuiltInFolder(const std::string& name) {
  std::string path = name;
  const std::string prefix = SceneryAssetLoader::kBuiltInPrefix;
  // The prefix is removed wherever it occurs, since the path given to LoadPrefab is relative to
  // the resources' root: "Resources/SceneryLocations/x" becomes "SceneryLocations/x/".
  for (size_t at = path.find(prefix); at != std::string::npos; at = path.find(prefix)) path.erase(at, prefix.size());
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

}  // namespace

bool SceneryAssetLoader::IsBuiltIn(const std::string& name) { return name.empty() || name.starts_with(kBuiltInPrefix); }

bool SceneryAssetLoader::IsBundleLoaded(const std::string& name) {
  if (IsBuiltIn(name)) return true;
  const auto& bundles = State().bundles;
  const auto it = bundles.find(name);
  // An entry alone is not enough, as its handle may be empty; such a bundle counts as not loaded
  // and can be requested again.
  return it != bundles.end() && it->second;
}

bool SceneryAssetLoader::IsBundleCached(const std::string& name) {
  return IsBuiltIn(name) || ztAssetBundles::IsBundleCached(name);
}

std::shared_ptr<Progress> SceneryAssetLoader::LoadBundleAsync(const std::string& name, Done done, Failed failed) {
  if (IsBundleLoaded(name)) {
    if (done) done();
    return nullptr;
  }
  // The number is taken before the request starts, so an UnloadBundles at any time during the load
  // makes the callbacks see a difference.
  const int generation = State().generation;
  auto ready = [name, generation, done](engine::AssetBundle* bundle) {
    if (State().generation != generation) {
      // The builder that asked for it has gone and the table was emptied: the bundle stays out.
      engine::Log::Info("Bundle '" + name + "' arrived after the bundles were unloaded; unloaded again");
      if (bundle) bundle->Unload(true);
      return;
    }
    // The bundle enters the table before done runs, so done can create objects from it at once.
    State().bundles[name] = engine::Ref<engine::AssetBundle>(bundle);
    if (done) done();
  };
  auto error = [generation, failed](const std::string& text) {
    if (State().generation == generation && failed) failed(text);
  };
  return ztAssetBundles::LoadRemoteBundle(name, ready, error);
}

std::shared_ptr<AggregatedProgress> SceneryAssetLoader::LoadBundlesAsync(std::vector<std::string> names, Done done,
                                                                         Failed failed) {
  auto handle = std::make_shared<AggregatedProgress>();
  handle->totalCount = static_cast<float>(names.size());
  engine::Behaviour* host = Zentor::Internal::InternalUtil::GetRuntimeBehaviour();
  if (!host) {
    // Here failed runs before the caller has received the handle, so callers must be ready for an
    // answer inside the call.
    if (failed) failed(ztAssetBundles::kNoBundle);
    return handle;
  }
  host->StartCoroutine(RunList(std::move(names), handle, std::move(done), std::move(failed)));
  return handle;
}

engine::GameObject* SceneryAssetLoader::InstantiateScenery(const std::string& bundleName, const std::string& objectName,
                                                           const engine::Vector3& position) {
  engine::GameObject* copy = nullptr;
  if (IsBuiltIn(bundleName)) {
    if (const engine::GameObject* original = engine::Resources::LoadPrefab(BuiltInFolder(bundleName) + objectName))
      copy = engine::Instantiate(original);
  } else {
    engine::AssetBundle* bundle = GetBundle(bundleName);
    if (!bundle) {
      engine::Log::Error(kNotLoaded);
      return nullptr;
    }
    // The object is looked up first, so a name the bundle lacks gives null without an attempt to
    // instantiate it.
    if (bundle->LoadPrefab(objectName)) copy = bundle->Instantiate(objectName);
  }
  if (!copy) return nullptr;
  copy->transform()->SetPositionAndRotation(position, engine::Quaternion::identity);
  copy->SetName(objectName);
  return copy;
}

void SceneryAssetLoader::UnloadBundles() {
  LoaderState& state = State();
  state.bundles.clear();
  // Raising the number stops running lists at their next check and keeps bundles still on their
  // way out of the emptied table.
  ++state.generation;
  engine::BundleRegistry::Current().UnloadAll(true);
}

engine::AssetBundle* SceneryAssetLoader::GetBundle(const std::string& name) {
  const auto& bundles = State().bundles;
  const auto it = bundles.find(name);
  return it == bundles.end() ? nullptr : it->second.get();
}

int SceneryAssetLoader::LoadedBundleCount() {
  int n = 0;
  for (const auto& [name, bundle] : State().bundles)
    if (bundle) ++n;
  return n;
}

}  // namespace TRX
