#pragma once
// The application as app code sees it: quitting, the data folder, pause state.

#include <string>

namespace engine {

class Application {
 public:
  // Asks the application to quit at the end of the frame (the player stops; tests can read it).
  static void Quit();
  static bool quitRequested();
  static bool isPlaying();
  // The data folder: where everything the app writes is kept.
  static std::string persistentDataPath();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace engine
