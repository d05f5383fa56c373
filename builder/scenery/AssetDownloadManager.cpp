/*
 * Runs one bundle request at a time and turns the loader's two callbacks into a single true or
 * false answer. A request passes BeginRequest, gets its callbacks from AnswersFor and starts the
 * loader; the callbacks come back through Finish, which clears the state. A request that needs no
 * bundle goes straight to Finish, so its caller is answered before the call returns.
 */
#include "builder/scenery/AssetDownloadManager.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "builder/BuilderManager.h"
#include "builder/scenery/AggregatedProgress.h"
#include "builder/scenery/SceneryAssetLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/routines/Routine.h"

namespace TRX {

namespace {

std::vector<std::string> RequiredBundles(const PersistentData& ride) {
  const auto* bm = engine::FindObjectOfType<BuilderManager>();
  return bm ? bm->GetAllRequiredAssetBundleUrls(ride) : std::vector<std::string>{};
}

}  // namespace

void AssetDownloadManager::Finish(bool ok, const Answer& done) {
  // The state is cleared before the answer runs, so BeginRequest accepts a new request made from
  // inside the answer.
  _loading = false;
  _progress.reset();
  _list.reset();
  if (done) done(ok);
}

bool AssetDownloadManager::BeginRequest() {
  if (_loading) return false;
  _wasStarted = true;
  error.clear();
  return true;
}

std::pair<SceneryAssetLoader::Done, SceneryAssetLoader::Failed> AssetDownloadManager::AnswersFor(Answer done) {
  // This must be set before the loader is called: for a bundle already loaded the loader answers
  // inside the call, and setting it afterwards would leave the manager loading for good.
  _loading = true;
  engine::Ref<AssetDownloadManager> self(this);
  SceneryAssetLoader::Done succeeded = [self, done] {
    if (self) self->Finish(true, done);
  };
  SceneryAssetLoader::Failed failed = [self, done](const std::string& text) {
    if (!self) return;
    // The text is stored before Finish, so the answer can already read it from error.
    self->error = text;
    self->Finish(false, done);
  };
  return {std::move(succeeded), std::move(failed)};
}

void AssetDownloadManager::DownloadRequiredAssets(PersistentData ride, Answer done) {
  if (!BeginRequest()) return;
  std::vector<std::string> names = RequiredBundles(ride);
  if (names.empty()) {
    Finish(true, done);
    return;
  }
  auto [succeeded, failed] = AnswersFor(std::move(done));
  _list = SceneryAssetLoader::LoadBundlesAsync(std::move(names), std::move(succeeded), std::move(failed));
  _progress = _list;
  if (!_loading) {
    // It failed at once (no routine host): nothing runs.
    _list.reset();
    _progress.reset();
  }
}

void AssetDownloadManager::DownloadAdditional(const std::string& bundle, Answer done) {
  if (!BeginRequest()) return;
  if (bundle.empty()) {
    Finish(true, done);
    return;
  }
  auto [succeeded, failed] = AnswersFor(std::move(done));
  _progress = SceneryAssetLoader::LoadBundleAsync(bundle, std::move(succeeded), std::move(failed));
}

bool AssetDownloadManager::WillDownloadOnline(const PersistentData& ride) const {
  const std::vector<std::string> names = RequiredBundles(ride);
  return !names.empty() && !std::all_of(names.begin(), names.end(), SceneryAssetLoader::IsBundleCached);
}

float AssetDownloadManager::GetOverallProgress() const { return _progress ? _progress->GetProgress() : 0.0f; }

void AssetDownloadManager::OnDestroy() {
  // Only a list load has a handle that can be cancelled. A single load is cut off by UnloadBundles
  // below, after which the loader drops its callbacks.
  if (_list) _list->Cancel();
  _list.reset();
  _progress.reset();
  _loading = false;
  SceneryAssetLoader::UnloadBundles();
}

KIVRA_REGISTER_COMPONENT(AssetDownloadManager, engine::Behaviour) {
  type.Field("error", &AssetDownloadManager::error)
      .Field("_loading", &AssetDownloadManager::_loading)
      .Field("_wasStarted", &AssetDownloadManager::_wasStarted)
      .Method("IsReadyToRide", &AssetDownloadManager::IsReadyToRide)
      .Method("IsLoading", &AssetDownloadManager::IsLoading)
      .Method("GetOverallProgress", &AssetDownloadManager::GetOverallProgress);
}

}  // namespace TRX
