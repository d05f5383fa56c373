#pragma once
// Starts an engine on a virtual clock with a fresh data folder, loads scenes (from the app's
// assets or a document given by the test), steps frames and seconds, relaunches on the same
// data folder, and captures the log.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "support/TempDir.h"

namespace engine {
class GameObject;
}

namespace kivra::test {

class EngineHarness {
 public:
  struct Options {
    double frameDuration = 1.0 / 60.0;
    uint32_t seed = 12345;
    int64_t epochMillis = 1'767'225'600'000;      // 2026-01-01 00:00:00 UTC
    std::vector<std::filesystem::path> overlays;  // asset folders laid over the built-in ones
  };

  EngineHarness();
  explicit EngineHarness(Options options);
  ~EngineHarness();

  engine::Engine& engine() { return *engine_; }
  const std::filesystem::path& dataDir() const { return data_.path(); }
  engine::LogCapture& log() { return *log_; }

  // The app's start: build index 0.
  bool LoadFirstScene();
  // Loads a scene of the build list now.
  bool LoadScene(const std::string& name);
  // Loads a scene from JSON text now, replacing the current one.
  bool LoadSceneJson(const std::string& json, const std::string& name = "test-scene", int buildIndex = -1);

  void Step(int frames = 1) { engine_->StepFrames(frames); }
  void StepSeconds(double seconds) { engine_->StepSeconds(seconds); }
  bool StepUntil(const std::function<bool()>& predicate, int maxFrames = 100000) {
    return engine_->StepUntil(predicate, maxFrames);
  }
  // The same for waits on real transfers (loopback servers, file downloads), which finish on
  // the wall clock while frames are virtual: between frames it idles on the web transport's
  // sockets while requests are open.
  bool StepUntilNetworked(const std::function<bool()>& predicate, int maxFrames = 3000);

  // Quits the app as the user would (stores saved) and starts it again on the same data folder.
  void Relaunch();
  // Ends the engine without starting a new one.
  void Quit();

  // The object at a full path ("Root/Child"), active or not, in any loaded scene or the kept set.
  engine::GameObject* Find(const std::string& path) const;

 private:
  void Start();

  Options options_;
  TempDir data_;
  std::unique_ptr<engine::LogCapture> log_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace kivra::test
