#pragma once
// Opens the builder from scene data (a button's click or a player script): a new ride in the
// editor, or an example ride given as saved-ride text in Play.

#include <string>

#include "engine/core/Behaviour.h"

namespace TRX {

class BuilderLauncher : public engine::Behaviour {
 public:
  std::string openFrom = "featured";

  void OpenNewRide();
  void OpenRideJson(const std::string& json);
};

}  // namespace TRX
