#pragma once
// What the player was asked to do, from its command line.

#include <filesystem>
#include <optional>
#include <string>

namespace kivra {

struct PlayerOptions {
  std::filesystem::path dataDir;  // resolved: --data or the user's data folder
  std::string profile;            // empty: none given
  std::optional<std::filesystem::path> servicesFile;
  int fps = 60;
  bool realtime = false;
  std::optional<double> seconds;  // --seconds as given
  std::optional<std::string> untilScene;
  std::optional<std::filesystem::path> scriptFile;
  std::optional<std::filesystem::path> assetsDir;
  std::optional<std::filesystem::path> backendStore;  // --backend: a store file shared by processes
};

}  // namespace kivra
