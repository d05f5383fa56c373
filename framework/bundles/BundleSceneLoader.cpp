/*
 * Runs a scene load as a chain of routines. LoadScene() stops earlier routines, resets the load
 * state and takes one of two paths: TrackScene() alone for a scene the app holds, or
 * BundleSequence(), which awaits LoadOneBundle() for one bundle at a time and then TrackScene().
 * _loadingBundle is both the position for progress() and the success signal: BundleLoaded() raises
 * it, so a bundle step that leaves it unchanged has failed and leads to FailurePath(). Held
 * bundles stay listed for a retry until SceneUnloaded() unloads them.
 */
#include "framework/bundles/BundleSceneLoader.h"

#include <algorithm>

#include "engine/bundles/AssetBundle.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "framework/bundles/Progress.h"
#include "framework/bundles/ztAssetBundles.h"
#include "framework/online/ztAppUpdates.h"

namespace ZT::AssetBundles::Behaviours {

namespace {

struct LastLoaded {
  std::vector<engine::Ref<engine::AssetBundle>> dependencies;
  engine::Ref<engine::AssetBundle> sceneBundle;
};

// One record for all loaders: LoadScene() on one loader also clears what another has recorded.
LastLoaded& Shared() { return engine::Static<LastLoaded>(); }

}  // namespace

BundleSceneLoader::~BundleSceneLoader() = default;

void BundleSceneLoader::Start() {
  if (loadOnStart) LoadScene();
}

void BundleSceneLoader::Update() {
  if (bindImageProgress) bindImageProgress->SetFillAmount(progress());
}

// The scene manager's event outlives this component, so the subscription is removed here.
void BundleSceneLoader::OnDestroy() { StopWatchingScenes(); }

std::vector<engine::AssetBundle*> BundleSceneLoader::lastLoadedDependencies() {
  std::vector<engine::AssetBundle*> out;
  for (const auto& b : Shared().dependencies)
    if (b) out.push_back(b.get());
  return out;
}

engine::AssetBundle* BundleSceneLoader::lastLoadedSceneBundle() { return Shared().sceneBundle.get(); }

std::vector<engine::AssetBundle*> BundleSceneLoader::loadedAssetBundles() const {
  std::vector<engine::AssetBundle*> out;
  for (const auto& b : _loadedAssetBundles)
    if (b) out.push_back(b.get());
  return out;
}

// Splits the range into n + 1 equal shares, one per bundle and one for the scene. With n = 3, half
// of the first bundle gives (0 + 1 - 1) / 4 + 0.5 / 4 = 0.125. In the scene phase l is 4, capped
// to 3, so the value starts at (1 + 3 - 1) / 4 = 0.75. Idle, the sum is -1 and the clamp makes it
// 0.
float BundleSceneLoader::progress() const {
  const int n = _bundlesToLoad;
  const int l = _loadingBundle;
  const int s = _loadingScene ? 1 : 0;
  const float p = _handleThisProgress ? _handleThisProgress->GetProgress() : _progress;
  const float value =
      static_cast<float>(s + std::min(l, n) - 1) / static_cast<float>(n + 1) + p / static_cast<float>(n + 1);
  return std::clamp(value, 0.0f, 1.0f);
}

void BundleSceneLoader::LoadScene() {
  // Stopped first, so that no routine of an earlier call goes on working with the fields reset
  // below. The loader's own bundle lists are not reset: LoadOneBundle() looks there for bundles it
  // can reuse.
  StopAllCoroutines();
  Shared().dependencies.clear();
  Shared().sceneBundle.reset();
  _progress = 0.0f;
  _handleThisProgress.reset();
  _loadingBundle = 0;
  _bundlesToLoad = 0;
  _loadingScene = false;

  engine::SceneManager& scenes = engine::Engine::Current().scenes();
  if (firstTryLocalScene && scenes.BuildIndexOf(sceneName) >= 0 && scenes.CanLoad(sceneName)) {
    // On this path _bundlesToLoad stays 0, so the scene has the whole progress range, and the
    // loading-bundles event is not raised.
    RaiseLoading();
    RaiseLoadingScene();
    StartCoroutine(TrackScene(scenes.LoadSceneAsync(sceneName)));
    return;
  }
  // The dependencies plus the bundle that holds the scene.
  _bundlesToLoad = static_cast<int>(bundleDependeciesURL.size()) + 1;
  RaiseLoading();
  StartCoroutine(BundleSequence());
}

engine::Routine BundleSceneLoader::BundleSequence() {
  RaiseLoadingBundles();
  _loadingBundle = 1;
  // A copy, because the loop is suspended between bundles and a change to the public list in that
  // time would invalidate its iterators.
  const std::vector<std::string> dependencies = bundleDependeciesURL;
  for (const std::string& url : dependencies) {
    // The count before the load; if it is the same afterwards, BundleLoaded() did not run and the
    // load failed. The sequence ends there, so later bundles are not requested.
    const int c = _loadingBundle;
    co_await LoadOneBundle(url, true);
    if (_loadingBundle == c) {
      StartCoroutine(FailurePath("Failed to load bundle (" + url + ")"));
      co_return;
    }
  }
  const int c = _loadingBundle;
  co_await LoadOneBundle(bundleURL, false);
  if (_loadingBundle == c) {
    StartCoroutine(FailurePath("Failed to load bundle (" + bundleURL + ")"));
    co_return;
  }
  // The object has to outlive the change of scene, or nothing would be left to hear that the scene
  // was unloaded and to release the bundles.
  if (unloadAssets) {
    gameObject()->SetParent(nullptr);
    engine::DontDestroyOnLoad(gameObject());
  }
  RaiseLoadingScene();
  std::shared_ptr<engine::SceneLoadOperation> op = engine::Engine::Current().scenes().LoadSceneAsync(sceneName);
  if (!op) {
    // The bundles hold no scene of that name (the scene manager logged it): a failure, not a
    // wait that never ends.
    _loadingScene = false;
    StartCoroutine(FailurePath("Failed to load scene (" + sceneName + ")"));
    co_return;
  }
  // A token of 0 means not subscribed, so a repeated load does not subscribe twice. The handler
  // holds a weak handle and does not keep the loader alive.
  if (unloadAssets && sceneUnloadedToken_ == 0) {
    engine::Ref<BundleSceneLoader> self(this);
    sceneUnloadedToken_ =
        engine::Engine::Current().scenes().sceneUnloaded.Subscribe([self](const std::string& name, int) {
          if (self) self->SceneUnloaded(name);
        });
  }
  co_await TrackScene(op);
}

// Ends when the bundle has arrived or failed, without telling which; the caller reads that from
// _loadingBundle. The url is taken by value because the routine's frame needs it after suspension.
engine::Routine BundleSceneLoader::LoadOneBundle(std::string url, bool dependency) {
  co_await engine::EndOfFrame{};
  // Shared with the callbacks, which may still run after this routine has been stopped and its
  // frame is gone.
  auto completed = std::make_shared<bool>(false);
  // A bundle this loader already holds counts as loaded again (a retry after a failure).
  if (auto held = _bundlesByURL.find(url); held != _bundlesByURL.end() && held->second) {
    BundleLoaded(url, dependency, held->second.get());
    co_return;
  }
  engine::Ref<BundleSceneLoader> self(this);
  auto ready = [self, url, dependency, completed](engine::AssetBundle* bundle) {
    if (!self) {
      // Nobody is left to own it: unload it, so that a later load of the same files works.
      if (bundle) bundle->Unload(true);
      return;
    }
    // Counted before the flag is set, so that the waiting sequence finds the raised _loadingBundle
    // when it resumes.
    self->BundleLoaded(url, dependency, bundle);
    *completed = true;
  };
  // Sets the flag only; the unchanged count marks the failure.
  auto failed = [self, completed](const std::string&) {
    if (self) *completed = true;
  };
  if (firstTryLocalBundle) {
    // A failed local load goes on to the server with the same callbacks. The flag stays unset, so
    // the routine keeps waiting, and progress() follows the new handle.
    auto localFailed = [self, url, ready, failed](const std::string&) {
      if (!self) return;
      self->_handleThisProgress = API::ztAssetBundles::LoadRemoteBundle(url, 0, ready, failed);
    };
    _handleThisProgress = API::ztAssetBundles::LoadLocalBundle(url, ready, localFailed);
  } else {
    _handleThisProgress = API::ztAssetBundles::LoadRemoteBundle(url, ready, failed);
  }
  auto done = [completed] { return *completed; };
  co_await engine::WaitUntil(done);
}

void BundleSceneLoader::BundleLoaded(const std::string& url, bool dependency, engine::AssetBundle* bundle) {
  // Without a handle progress() reads _progress, so the next bundle's share starts at 0.
  _handleThisProgress.reset();
  _progress = 0.0f;
  ++_loadingBundle;
  engine::Ref<engine::AssetBundle> ref(bundle);
  // A reused bundle also comes through here on a retry; the search keeps it from being listed and
  // counted twice.
  if (std::find(_loadedAssetBundles.begin(), _loadedAssetBundles.end(), ref) == _loadedAssetBundles.end())
    _loadedAssetBundles.push_back(ref);
  _bundlesByURL[url] = ref;
  if (dependency)
    Shared().dependencies.push_back(ref);
  else
    Shared().sceneBundle = ref;
  onLoadedBundle.Raise(bundle);
}

// Fills the scene's share by elapsed time, not by the operation's own progress: 0.25 s of the
// estimated 1 s gives 0.25, and from 1 s on it stays at 0.99 until the operation is done. Unscaled
// time keeps it moving while the game's time scale is 0. A null operation ends the routine at
// once.
engine::Routine BundleSceneLoader::TrackScene(std::shared_ptr<engine::SceneLoadOperation> op) {
  _progress = 0.0f;
  const double estimate = kSceneEstimateSeconds;
  double time = 0.0;
  while (op) {
    co_await engine::EndOfFrame{};
    if (op->isDone()) {
      _progress = 1.0f;
      co_return;
    }
    time += engine::Time::unscaledDeltaTime();
    _progress = estimate > time ? static_cast<float>(time / estimate) : kSceneWaitProgress;
  }
}

// Raises the failure at once, or after the app-update check when that is enabled. Both outcomes of
// the check raise it, so a check that itself fails does not hide the load error. The
// update-required event follows the failure event.
engine::Routine BundleSceneLoader::FailurePath(std::string text) {
  if (!checkAppUpdateOnFail) {
    RaiseFailed(text);
    co_return;
  }
  co_await engine::EndOfFrame{};
  engine::Ref<BundleSceneLoader> self(this);
  AppUpdates::API::ztAppUpdates::CheckForUpdates(
      [self, text](AppUpdates::API::UpdateStatus status) {
        if (!self) return;
        self->RaiseFailed(text);
        if (status == AppUpdates::API::UpdateStatus::UpdateRequired) self->RaiseAppUpdateRequired();
      },
      [self, text](const std::string&) {
        if (self) self->RaiseFailed(text);
      });
}

// Reacts only to the scene this loader opened. The shared records drop each bundle before it is
// unloaded, so they do not name an unloaded one; std::erase removes every entry of a bundle, also
// when its URL was listed twice as a dependency. The object is destroyed last.
void BundleSceneLoader::SceneUnloaded(const std::string& name) {
  if (name != sceneName) return;
  StopWatchingScenes();
  LastLoaded& shared = Shared();
  for (const auto& b : _loadedAssetBundles) {
    if (!b) continue;
    std::erase(shared.dependencies, b);
    if (shared.sceneBundle == b) shared.sceneBundle.reset();
    b->Unload(true);
  }
  _loadedAssetBundles.clear();
  _bundlesByURL.clear();
  _handleThisProgress.reset();
  engine::Destroy(gameObject());
}

// Can be called repeatedly, since the token goes back to 0. At shutdown the engine may already be
// gone; then there is nothing to unsubscribe from.
void BundleSceneLoader::StopWatchingScenes() {
  if (sceneUnloadedToken_ == 0) return;
  if (engine::Engine* e = engine::Engine::CurrentOrNull()) e->scenes().sceneUnloaded.Unsubscribe(sceneUnloadedToken_);
  sceneUnloadedToken_ = 0;
}

void BundleSceneLoader::RaiseLoading() {
  OnLoading.Invoke();
  onLoading.Raise();
}

void BundleSceneLoader::RaiseLoadingBundles() {
  OnLoadingBundles.Invoke();
  onLoadingBundles.Raise();
}

void BundleSceneLoader::RaiseLoadingScene() {
  // Set before the events, so that a listener reading progress() or loadingScene() already sees
  // the scene phase.
  _loadingScene = true;
  OnLoadingScene.Invoke();
  onLoadingScene.Raise();
}

void BundleSceneLoader::RaiseFailed(const std::string& text) {
  // An empty text raises nothing, neither the log line nor the events.
  if (text.empty()) return;
  engine::Log::Warning("[asset-bundles] " + text);
  OnFailed.Invoke();
  onFailed.Raise(text);
}

void BundleSceneLoader::RaiseAppUpdateRequired() {
  OnAppUpdateRequired.Invoke();
  onAppUpdateRequired.Raise();
}

KIVRA_REGISTER_COMPONENT(BundleSceneLoader, engine::Behaviour) {
  type.Field("loadOnStart", &BundleSceneLoader::loadOnStart)
      .Field("sceneName", &BundleSceneLoader::sceneName)
      .Field("bundleURL", &BundleSceneLoader::bundleURL)
      .Field("bundleDependeciesURL", &BundleSceneLoader::bundleDependeciesURL)
      .Field("firstTryLocalScene", &BundleSceneLoader::firstTryLocalScene)
      .Field("firstTryLocalBundle", &BundleSceneLoader::firstTryLocalBundle)
      .Field("checkAppUpdateOnFail", &BundleSceneLoader::checkAppUpdateOnFail)
      .Field("unloadAssets", &BundleSceneLoader::unloadAssets)
      .Field("OnLoading", &BundleSceneLoader::OnLoading)
      .Field("OnLoadingBundles", &BundleSceneLoader::OnLoadingBundles)
      .Field("OnLoadingScene", &BundleSceneLoader::OnLoadingScene)
      .Field("OnFailed", &BundleSceneLoader::OnFailed)
      .Field("OnAppUpdateRequired", &BundleSceneLoader::OnAppUpdateRequired)
      .Field("bindImageProgress", &BundleSceneLoader::bindImageProgress)
      .Method("LoadScene", &BundleSceneLoader::LoadScene)
      .Method("progress", &BundleSceneLoader::progress)
      .Method("loadingBundle", &BundleSceneLoader::loadingBundle)
      .Method("bundlesToLoad", &BundleSceneLoader::bundlesToLoad)
      .Method("loadingScene", &BundleSceneLoader::loadingScene)
      .Method("loadedBundleCount", &BundleSceneLoader::loadedBundleCount);
}

}  // namespace ZT::AssetBundles::Behaviours
