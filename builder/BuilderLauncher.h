#pragma once
// Opens the builder from scene data (a button's click or a player script): a new ride in the
// editor, an example ride given as saved-ride text in Play, or a ride read from the rides
// service by its id (in Play when it is published, else in the editor).

#include <string>

#include "engine/core/Behaviour.h"

namespace TRX {

class BuilderLauncher : public engine::Behaviour {
 public:
  std::string openFrom = "featured";

  void OpenNewRide();
  void OpenRideJson(const std::string& json);
  // Logs "Failed to load ride <id>: <code> <text>" when the ride cannot be read; a reply
  // after this launcher is gone does nothing.
  void OpenRideById(const std::string& rideId);
};

}  // namespace TRX
