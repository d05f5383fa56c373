#pragma once
// What the fuzz targets share: one running engine for the whole run (on a virtual clock, its
// data folder in a scratch folder removed at exit), and the input as text.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {
class Engine;
}

namespace kivra::fuzz {

// Started on first use.
engine::Engine& RunningEngine();
// A folder of this run's own for files the target writes (on a memory file system when there
// is one); removed at exit.
const std::filesystem::path& ScratchDir();
// Writes bytes to a file in the scratch folder, replacing it; returns its path.
std::filesystem::path WriteScratch(const std::string& name, const std::string& bytes);

inline std::string Text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace kivra::fuzz
