/*
 * Gives fuzz targets a private directory on disk and one engine instance per process. Both are
 * created on first use and kept in function-local statics. RunningEngine asks for the directory
 * while building the engine, so the directory is finished first and, at a normal exit, removed
 * only after the engine is destroyed.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "engine/core/Engine.h"

namespace kivra::fuzz {

namespace {

struct Scratch {
  std::filesystem::path dir;
  Scratch() {
    std::error_code ec;
    // A memory-backed directory is preferred when the system has one; the process id keeps
    // parallel runs apart.
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    dir = base / ("kivra-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir, ec);
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

Scratch& TheScratch() {
  static Scratch scratch;
  return scratch;
}

}  // namespace

const std::filesystem::path& ScratchDir() { return TheScratch().dir; }

std::filesystem::path WriteScratch(const std::string& name, const std::string& bytes) {
  std::filesystem::path file = ScratchDir() / name;
  // Writing the same name again replaces the earlier contents.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file;
}

engine::Engine& RunningEngine() {
  static std::unique_ptr<engine::Engine> running = [] {
    engine::EngineOptions options;
    options.dataDir = ScratchDir() / "data";
    options.epochMillis = 1'767'225'600'000;
    return std::make_unique<engine::Engine>(options);
  }();
  return *running;
}

}  // namespace kivra::fuzz
