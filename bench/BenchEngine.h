#pragma once
// An engine with one empty scene loaded, for benchmarks that need objects.

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/scene/SceneManager.h"

namespace kivra::bench {

inline std::unique_ptr<engine::Engine> MakeEngine() {
  engine::EngineOptions o;
  o.dataDir = std::filesystem::temp_directory_path() / "kivra-bench";
  auto e = std::make_unique<engine::Engine>(o);
  e->scenes().LoadSceneFromDocument(engine::Json{{"objects", engine::Json::array()}}, "bench", "bench", 0);
  return e;
}

}  // namespace kivra::bench
