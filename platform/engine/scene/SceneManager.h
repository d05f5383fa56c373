#pragma once
// Loads scenes by name from the build list (assets/build.json) or from loaded bundles.
// Single mode: the old scene's objects get OnDestroy before the new scene's Awake; loads take
// effect at the end of the frame. Asynchronous loads complete a few frames later.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/messaging/Event.h"
#include "engine/routines/AsyncOperation.h"

namespace engine {

class Engine;
class GameObject;
class Scene;

enum class LoadSceneMode { Single, Additive };

class SceneLoadOperation : public AsyncOperation {
 public:
  explicit SceneLoadOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}
  const std::string& sceneName() const { return sceneName_; }

 private:
  friend class SceneManager;
  std::string sceneName_;
  int framesLeft_ = 0;
};

// Somewhere other than the build list that can hold scenes by name (loaded bundles).
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  // The scene's document and a label for messages, or nothing when it is not held here.
  virtual std::optional<std::pair<Json, std::string>> FindScene(const std::string& name) = 0;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  // The build list: scene names in build-index order.
  void LoadBuildList();
  const std::vector<std::string>& buildList() const { return buildList_; }
  int BuildIndexOf(const std::string& name) const;
  // True when a scene of that name is in the build list or a loaded bundle.
  bool CanLoad(const std::string& name) const;

  // Requests a load; it happens at the end of this frame. False when the scene is unknown.
  bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  bool LoadScene(int buildIndex);
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name,
                                                     LoadSceneMode mode = LoadSceneMode::Single);

  // Loads a scene right now (used for the first scene and by the frame's end).
  bool LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  // Loads a scene from a document (tests and fixtures), replacing the current one.
  bool LoadSceneFromDocument(const Json& doc, const std::string& name, const std::string& label, int buildIndex = -1,
                             LoadSceneMode mode = LoadSceneMode::Single);

  Scene* GetActiveScene() const { return active_; }
  Scene* keptScene() const { return kept_.get(); }
  // Loaded scenes in load order, then the kept set.
  std::vector<Scene*> AllScenes() const;
  int sceneCount() const { return static_cast<int>(loaded_.size()); }
  Scene* GetSceneAt(int i) const;
  Scene* GetSceneByName(const std::string& name) const;

  void AddSource(SceneSource* source);
  void RemoveSource(SceneSource* source);

  // Runs the pending load, if any (end of frame).
  void ProcessPendingLoad();
  bool HasPendingLoad() const { return pending_.has_value(); }

  // Notices: after the new scene's Awake/OnEnable and before its Start; after unloading.
  Event<Scene*, LoadSceneMode> sceneLoaded;
  Event<const std::string&, int> sceneUnloaded;  // name, build index
  Event<Scene*, Scene*> activeSceneChanged;

  // Destroys every scene and the kept set (engine shutdown).
  void UnloadAll();

 private:
  struct Pending {
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<SceneLoadOperation> op;
  };
  std::optional<std::pair<Json, std::string>> FindDocument(const std::string& name) const;
  void UnloadScene(Scene* scene);

  Engine& engine_;
  std::vector<std::string> buildList_;
  std::vector<std::unique_ptr<Scene>> loaded_;
  std::unique_ptr<Scene> kept_;
  Scene* active_ = nullptr;
  std::optional<Pending> pending_;
  std::vector<std::shared_ptr<SceneLoadOperation>> asyncOps_;
  std::vector<SceneSource*> sources_;
};

}  // namespace engine
