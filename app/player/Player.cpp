#include "player/Player.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace kivra {

int RunPlayer(int argc, char** argv) {
  engine::EngineOptions options;
  options.dataDir = "/tmp/kivra-data";
  int token = engine::Log::AddListener([](const engine::LogEntry& e) {
    std::printf("%.3f %c %s\n", e.time, engine::LogLevelLetter(e.level), e.message.c_str());
  });
  {
    engine::Engine engine(options);
    engine.LoadFirstScene();
    engine.StepSeconds(3.0);
  }
  engine::Log::RemoveListener(token);
  return 0;
}

}  // namespace kivra
