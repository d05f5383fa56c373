/*
 * Runs an engine for a test and lets it be ended and started again. The data folder and the log
 * capture belong to the harness, not the engine, so both outlive a relaunch. Methods that use the
 * engine need one running, so after Quit only a Relaunch brings them back.
 */
#include "support/EngineHarness.h"

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/web/WebTransport.h"

namespace kivra::test {

EngineHarness::EngineHarness() : EngineHarness(Options{}) {}

EngineHarness::EngineHarness(Options options) : options_(std::move(options)), data_("kivra-data") {
  // The capture comes before the engine so that lines logged during startup are caught.
  log_ = std::make_unique<engine::LogCapture>();
  Start();
}

EngineHarness::~EngineHarness() { Quit(); }

void EngineHarness::Start() {
  engine::EngineOptions o;
  o.dataDir = data_.path();
  o.frameDuration = options_.frameDuration;
  o.randomSeed = options_.seed;
  o.epochMillis = options_.epochMillis;
  o.assetOverlays = options_.overlays;
  engine_ = std::make_unique<engine::Engine>(o);
}

void EngineHarness::Quit() { engine_.reset(); }

void EngineHarness::Relaunch() {
  // The old engine must be gone first: assigning in Start alone would build the new one while the
  // old still held the data folder.
  Quit();
  Start();
}

bool EngineHarness::LoadFirstScene() { return engine_->LoadFirstScene(); }

bool EngineHarness::LoadScene(const std::string& name) { return engine_->scenes().LoadSceneNow(name); }

bool EngineHarness::LoadSceneJson(const std::string& json, const std::string& name, int buildIndex) {
  engine::Json doc = engine::Json::parse(json, nullptr, false);
  if (doc.is_discarded()) {
    engine::Log::Error("test scene '" + name + "' is not valid JSON");
    return false;
  }
  return engine_->scenes().LoadSceneFromDocument(doc, name, name + ".json", buildIndex);
}

engine::GameObject* EngineHarness::Find(const std::string& path) const {
  auto slash = path.find('/');
  std::string first = path.substr(0, slash);
  for (engine::Scene* s : engine_->scenes().AllScenes())
    for (engine::GameObject* root : s->GetRootGameObjects())
      if (root->name() == first) {
        if (slash == std::string::npos) return root;
        // Roots may share a name, so a root without the child does not end the search.
        if (auto* g = root->FindChild(path.substr(slash + 1))) return g;
      }
  return nullptr;
}

bool EngineHarness::StepUntilNetworked(const std::function<bool()>& predicate, int maxFrames) {
  return StepUntil(
      [&] {
        if (predicate()) return true;
        auto& transport = engine::WebTransport::Current();
        if (transport.activeRequests() > 0)
          transport.WaitForActivity(std::chrono::steady_clock::now() + std::chrono::milliseconds(5));
        // The wait lasts at most 5 ms, then a frame runs and the predicate is asked again.
        return false;
      },
      maxFrames);
}

}  // namespace kivra::test
