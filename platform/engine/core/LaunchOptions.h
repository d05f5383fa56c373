#pragma once
// How the app was launched: what the player was told on its command line, recorded for the
// framework to read (engine::Static<engine::LaunchOptions>()).

#include <filesystem>
#include <string>

namespace engine {

struct LaunchOptions {
  std::string profile;                 // the build profile to run with; empty: none given
  std::filesystem::path servicesFile;  // the services file; empty: none given
  std::filesystem::path dataDir;       // the data folder
  int fps = 60;                        // frames per second of the clock
  bool realtime = false;               // frames paced to the wall clock
};

}  // namespace engine
