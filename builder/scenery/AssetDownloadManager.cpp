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
  _loading = false;
  _progress.reset();
  _list.reset();
  if (done) done(ok);
}

void AssetDownloadManager::DownloadRequiredAssets(PersistentData ride, Answer done) {
  if (_loading) return;
  _wasStarted = true;
  error.clear();
  std::vector<std::string> names = RequiredBundles(ride);
  if (names.empty()) {
    Finish(true, done);
    return;
  }
  _loading = true;
  engine::Ref<AssetDownloadManager> self(this);
  auto succeeded = [self, done] {
    if (self) self->Finish(true, done);
  };
  auto failed = [self, done](const std::string& text) {
    if (!self) return;
    self->error = text;
    self->Finish(false, done);
  };
  _list = SceneryAssetLoader::LoadBundlesAsync(std::move(names), succeeded, failed);
  _progress = _list;
}

void AssetDownloadManager::DownloadAdditional(const std::string& bundle, Answer done) {
  if (_loading) return;
  _wasStarted = true;
  error.clear();
  if (bundle.empty()) {
    Finish(true, done);
    return;
  }
  _loading = true;
  engine::Ref<AssetDownloadManager> self(this);
  auto succeeded = [self, done] {
    if (self) self->Finish(true, done);
  };
  auto failed = [self, done](const std::string& text) {
    if (!self) return;
    self->error = text;
    self->Finish(false, done);
  };
  _progress = SceneryAssetLoader::LoadBundleAsync(bundle, succeeded, failed);
}

bool AssetDownloadManager::WillDownloadOnline(const PersistentData& ride) const {
  const std::vector<std::string> names = RequiredBundles(ride);
  return !names.empty() && !std::all_of(names.begin(), names.end(), SceneryAssetLoader::IsBundleCached);
}

float AssetDownloadManager::GetOverallProgress() const { return _progress ? _progress->GetProgress() : 0.0f; }

void AssetDownloadManager::OnDestroy() {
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
