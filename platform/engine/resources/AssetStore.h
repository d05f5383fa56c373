#pragma once
// The files built into the app (assets/, packed at build time), with optional folders laid
// over them (tests' fixtures). Paths are relative to assets/: "scenes/startup.json".

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct EmbeddedFile {
  const char* path;
  const unsigned char* data;
  size_t size;
};

class AssetStore {
 public:
  // Called by the packed assets' own translation unit.
  static bool RegisterEmbedded(const EmbeddedFile* files, size_t count);

  // Folders searched before the built-in files, most recent first.
  void AddOverlay(std::filesystem::path dir);
  void ClearOverlays();

  std::optional<std::string> Read(const std::string& path) const;
  bool Exists(const std::string& path) const;
  // Every known path that starts with the prefix, sorted.
  std::vector<std::string> List(const std::string& prefix) const;

 private:
  std::vector<std::filesystem::path> overlays_;
};

}  // namespace engine
