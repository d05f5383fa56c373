#pragma once
// The base of the menu controllers. So far what the start-up scene calls, the preload of the
// top-rides cache (which stays empty until the rides service offers its ride lists), and the
// opening of a catalogue channel's video.

#include "engine/core/Behaviour.h"

class DashboardBase : public engine::Behaviour {
 public:
  // Fills the top-rides cache before the menu opens (no answer is awaited).
  static void PreloadStartup();

  // Opens the first video of that catalogue channel outside the app, through the device. A
  // channel without videos opens nothing; an index outside the catalogue opens nothing and
  // logs a warning.
  void OpenVideoChannel(int channel);
};
