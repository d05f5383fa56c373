#pragma once
// A scene component that opens a scene that may not be built into the app: it loads the scene
// directly when the app holds it (with firstTryLocalScene), otherwise it loads the bundles the
// scene depends on, in list order, then the bundle holding the scene, each from the app's own
// files first when firstTryLocalBundle is set and else from the asset-bundle server, then loads
// the scene by name. It reports one progress number, raises an event per phase (the scene event
// first, then the code event), and on failure can run the app-update check. With unloadAssets
// it survives the scene change and, when the scene it loaded is unloaded, unloads its bundles
// with the objects loaded from them and destroys its object.
//
// Bundles it already holds are reused when LoadScene() runs again after a failure, so a retry
// can succeed. progress stays within [0, 1] (0 while idle). The loads' callbacks hold weak
// handles: a loader destroyed mid-load is never called, and a bundle that arrives for a
// destroyed loader is unloaded again. The shared "last loaded" records never name unloaded
// bundles.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/messaging/Event.h"
#include "engine/messaging/EventList.h"
#include "engine/routines/Routine.h"

namespace engine {
class AssetBundle;
class Image;
class SceneLoadOperation;
}  // namespace engine

namespace ZT::AssetBundles::API {
class Progress;
}

namespace ZT::AssetBundles::Behaviours {

class BundleSceneLoader : public engine::Behaviour {
 public:
  static constexpr double kSceneEstimateSeconds = 1.0;
  static constexpr float kSceneWaitProgress = 0.99f;

  bool loadOnStart = true;
  std::string sceneName;
  std::string bundleURL;
  std::vector<std::string> bundleDependeciesURL;
  bool firstTryLocalScene = false;
  bool firstTryLocalBundle = false;
  bool checkAppUpdateOnFail = false;
  bool unloadAssets = true;

  engine::EventList OnLoading;
  engine::EventList OnLoadingBundles;
  engine::EventList OnLoadingScene;
  engine::EventList OnFailed;
  engine::EventList OnAppUpdateRequired;
  engine::Ref<engine::Image> bindImageProgress;

  // Code events: Subscribe returns a token for Unsubscribe.
  engine::Event<> onLoading;
  engine::Event<> onLoadingBundles;
  engine::Event<engine::AssetBundle*> onLoadedBundle;
  engine::Event<> onLoadingScene;
  engine::Event<const std::string&> onFailed;
  engine::Event<> onAppUpdateRequired;

  ~BundleSceneLoader() override;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void LoadScene();
  float progress() const;

  // The bundles of the last load, shared by every loader of the process (unloaded ones left out).
  static std::vector<engine::AssetBundle*> lastLoadedDependencies();
  static engine::AssetBundle* lastLoadedSceneBundle();

  // State, for the player and tests.
  int loadingBundle() const { return _loadingBundle; }
  int bundlesToLoad() const { return _bundlesToLoad; }
  bool loadingScene() const { return _loadingScene; }
  std::vector<engine::AssetBundle*> loadedAssetBundles() const;
  int loadedBundleCount() const { return static_cast<int>(loadedAssetBundles().size()); }

 private:
  engine::Routine BundleSequence();
  engine::Routine LoadOneBundle(std::string url, bool dependency);
  engine::Routine TrackScene(std::shared_ptr<engine::SceneLoadOperation> op);
  engine::Routine FailurePath(std::string text);
  void BundleLoaded(const std::string& url, bool dependency, engine::AssetBundle* bundle);
  void SceneUnloaded(const std::string& name);
  void StopWatchingScenes();

  void RaiseLoading();
  void RaiseLoadingBundles();
  void RaiseLoadingScene();
  void RaiseFailed(const std::string& text);
  void RaiseAppUpdateRequired();

  float _progress = 0.0f;
  std::shared_ptr<API::Progress> _handleThisProgress;
  int _loadingBundle = 0;
  int _bundlesToLoad = 0;
  bool _loadingScene = false;
  std::vector<engine::Ref<engine::AssetBundle>> _loadedAssetBundles;
  std::map<std::string, engine::Ref<engine::AssetBundle>> _bundlesByURL;
  int sceneUnloadedToken_ = 0;
};

}  // namespace ZT::AssetBundles::Behaviours
