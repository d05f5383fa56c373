#pragma once
// Opens a 3D ride scene from scene data, as the menus do (Ride3DManager::Open3DRide): the ride
// starts in VR at once when VR is on, and the scene loads through the ad service.

#include <string>

#include "engine/core/Behaviour.h"

class RideLauncher : public engine::Behaviour {
 public:
  void Open3DRide(const std::string& sceneName);
};
