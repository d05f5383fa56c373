/*
 * Gives the static Ride3DManager::Open3DRide an instance method that is registered by name; it
 * holds no state.
 */
#include "screens/rides/RideLauncher.h"

#include "engine/core/Reflect.h"
#include "screens/rides/Ride3DManager.h"

void RideLauncher::Open3DRide(const std::string& sceneName) { Ride3DManager::Open3DRide(sceneName); }

KIVRA_REGISTER_COMPONENT(RideLauncher, engine::Behaviour) { type.Method("Open3DRide", &RideLauncher::Open3DRide); }
