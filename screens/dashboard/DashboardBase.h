#pragma once
// The base of the menu controllers. So far only what the start-up scene calls: the preload of
// the top-rides cache, which stays empty until the rides service offers its ride lists.

#include "engine/core/Behaviour.h"

class DashboardBase : public engine::Behaviour {
 public:
  // Fills the top-rides cache before the menu opens (no answer is awaited).
  static void PreloadStartup();
};
