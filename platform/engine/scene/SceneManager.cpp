/*
 * Keeps the loaded scenes, the active one and the requests to load more. LoadScene and
 * LoadSceneAsync only check the name and record a request; ProcessPendingLoad later carries it out
 * through LoadSceneNow, which finds the document, and LoadSceneFromDocument, which builds it and
 * swaps it in. Names are looked up in the build list first and then in the added sources. The kept
 * scene stands apart from the loaded list, so lookups by index or name do not return it.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/rendering/RenderSettings.h"
#include "engine/resources/ResourceCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/util/JsonReader.h"

namespace engine {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {
  kept_ = std::make_unique<Scene>("DontDestroyOnLoad", -1, "");
}

SceneManager::~SceneManager() = default;

void SceneManager::LoadBuildList() {
  // Cleared first, so a missing or malformed file leaves an empty list, not the old one.
  buildList_.clear();
  auto text = engine_.resources().ReadFile("build.json");
  if (!text) {
    Log::Error("build list: build.json is missing from the assets");
    return;
  }
  std::optional<Json> doc = JsonReader::Parse(*text);
  if (!doc || !doc->is_object() || !doc->contains("scenes") || !(*doc)["scenes"].is_array()) {
    Log::Error("build list: build.json must be {\"scenes\": [names]}");
    return;
  }
  for (const auto& s : (*doc)["scenes"]) {
    if (!s.is_string()) {
      Log::Error("build list: build.json lists a scene that is not a name");
      // A skipped entry takes no index: in ["A", 5, "B"], "B" gets build index 1.
      continue;
    }
    buildList_.push_back(s.get<std::string>());
  }
}

int SceneManager::BuildIndexOf(const std::string& name) const {
  for (size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i] == name) return static_cast<int>(i);
  return -1;
}

std::optional<std::pair<Json, std::string>> SceneManager::FindDocument(const std::string& name) const {
  // The build list takes precedence: if a listed scene's file is missing or does not parse, the
  // sources are not asked.
  if (BuildIndexOf(name) >= 0) {
    std::string path = "scenes/" + name + ".json";
    auto text = engine_.resources().ReadFile(path);
    if (!text) {
      Log::Error("scene '" + name + "' is in the build list but " + path + " is missing");
      return std::nullopt;
    }
    std::string error;
    std::optional<Json> doc = JsonReader::Parse(*text, &error, JsonReader::kMaxDocumentDepth);
    if (!doc) {
      Log::Error(path + ": " + error);
      return std::nullopt;
    }
    return std::make_pair(std::move(*doc), path);
  }
  for (SceneSource* source : sources_)
    if (auto found = source->FindScene(name)) return found;
  return std::nullopt;
}

// For a listed scene this tests only that the file exists, so a request accepted here can still
// fail when the document is parsed or built.
bool SceneManager::CanLoad(const std::string& name) const {
  if (BuildIndexOf(name) >= 0) return engine_.resources().store().Exists("scenes/" + name + ".json");
  for (SceneSource* source : sources_)
    if (source->FindScene(name)) return true;
  return false;
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  if (!CanLoad(name)) {
    Log::Error("Scene '" + name +
               "' couldn't be loaded because it has not been added to the build settings or the asset bundle has not "
               "been loaded.");
    return false;
  }
  pending_ = Pending{name, mode, nullptr};  // the last request of a frame wins
  return true;
}

bool SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
    return false;
  }
  return LoadScene(buildList_[buildIndex]);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  if (!CanLoad(name)) {
    Log::Error("Scene '" + name +
               "' couldn't be loaded because it has not been added to the build settings or the asset bundle has not "
               "been loaded.");
    return nullptr;
  }
  auto op = std::make_shared<SceneLoadOperation>(name);
  op->framesLeft_ = 2;
  asyncOps_.push_back(op);
  (void)mode;
  return op;
}

void SceneManager::ProcessPendingLoad() {
  if (pending_) {
    Pending p = std::move(*pending_);
    // Emptied before the load, so that a LoadScene call made by an event handler during it is kept
    // for the next run.
    pending_.reset();
    LoadSceneNow(p.name, p.mode);
  }
  // Asynchronous loads, one at a time, each a few frames long.
  if (!asyncOps_.empty()) {
    auto op = asyncOps_.front();
    // With framesLeft_ starting at 2, two calls count down and the third is the first that can
    // load. An operation whose activation is held back stays at the front and blocks those behind
    // it.
    if (op->framesLeft_ > 0) {
      --op->framesLeft_;
      op->SetProgress(std::min(0.9f, op->progress() + 0.45f));
    } else if (op->allowSceneActivation) {
      asyncOps_.erase(asyncOps_.begin());
      LoadSceneNow(op->sceneName());
      op->Complete();
    }
  }
}

bool SceneManager::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
  auto found = FindDocument(name);
  if (!found) {
    Log::Error("Scene '" + name + "' couldn't be loaded");
    return false;
  }
  return LoadSceneFromDocument(found->first, name, found->second, BuildIndexOf(name), mode);
}

bool SceneManager::LoadSceneFromDocument(const Json& doc, const std::string& name, const std::string& label,
                                         int buildIndex, LoadSceneMode mode) {
  // Everything that can fail, the build and the render settings, comes before any unloading, so a
  // failed load leaves the present scenes untouched.
  SceneBuilder::Result built = SceneBuilder::Build(doc, label);
  if (!built.ok) {
    Log::Error("Scene '" + name + "' failed to load: " + built.error);
    return false;
  }
  RenderSettingsState renderSettings;
  std::string renderError;
  if (!RenderSettings::Read(doc.is_object() ? doc.value("renderSettings", Json()) : Json(), renderSettings,
                            renderError)) {
    Log::Error("Scene '" + name + "' failed to load: " + label + ": " + renderError);
    return false;
  }
  if (mode == LoadSceneMode::Single) {
    RenderSettings::current() = renderSettings;
    // The list is emptied and active_ cleared before the unloading, so handlers that run meanwhile
    // do not find the outgoing scenes here. They are freed at the end of this block.
    auto old = std::move(loaded_);
    loaded_.clear();
    active_ = nullptr;
    for (auto& s : old) UnloadScene(s.get());
  }
  auto scene = std::make_unique<Scene>(name, buildIndex, label);
  Scene* raw = scene.get();
  for (auto& r : built.roots) raw->AddRoot(std::move(r));
  loaded_.push_back(std::move(scene));
  // In Single mode active_ is already null, so handlers receive null as the previous scene and not
  // a pointer to a freed one.
  Scene* previous = active_;
  if (mode == LoadSceneMode::Single || !active_) active_ = raw;
  Log::Info("Loaded scene '" + name + "' (build index " + std::to_string(buildIndex) + ")");
  // Waking starts once the scene is listed and the active scene is set, so code that runs then can
  // look both up.
  for (GameObject* root : raw->GetRootGameObjects()) engine_.RefreshActivation(root);
  sceneLoaded.Raise(raw, mode);
  if (active_ != previous) activeSceneChanged.Raise(previous, active_);
  return true;
}

void SceneManager::UnloadScene(Scene* scene) {
  std::string name = scene->name();
  int index = scene->buildIndex();
  // Iterates over a copy of the root pointers, so the loop does not depend on whether DestroyNow
  // changes the scene's own list.
  for (GameObject* root : scene->GetRootGameObjects()) engine_.DestroyNow(root);
  scene->roots_.clear();
  scene->loaded_ = false;
  // Passes the name and index because the callers free the scene soon afterwards.
  sceneUnloaded.Raise(name, index);
}

std::vector<Scene*> SceneManager::AllScenes() const {
  std::vector<Scene*> out;
  for (const auto& s : loaded_) out.push_back(s.get());
  out.push_back(kept_.get());
  return out;
}

Scene* SceneManager::GetSceneAt(int i) const {
  if (i < 0 || i >= static_cast<int>(loaded_.size())) return nullptr;
  return loaded_[i].get();
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
  for (const auto& s : loaded_)
    if (s->name() == name) return s.get();
  return nullptr;
}

// Sources are not owned; one must be removed before it is destroyed, or later lookups would use a
// dangling pointer.
void SceneManager::AddSource(SceneSource* source) { sources_.push_back(source); }

void SceneManager::RemoveSource(SceneSource* source) { std::erase(sources_, source); }

// Drops the waiting requests first, and asynchronous ones are not completed. The kept scene is
// emptied but stays allocated, so keptScene() remains valid, and no sceneUnloaded is raised for
// it.
void SceneManager::UnloadAll() {
  pending_.reset();
  asyncOps_.clear();
  auto old = std::move(loaded_);
  loaded_.clear();
  active_ = nullptr;
  for (auto& s : old) UnloadScene(s.get());
  for (GameObject* root : kept_->GetRootGameObjects()) engine_.DestroyNow(root);
  kept_->roots_.clear();
}

}  // namespace engine
