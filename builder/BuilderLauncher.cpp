/*
 * Turns calls from scene data into BuilderManager::OpenTRX calls, each passing on openFrom. A new
 * ride has no record, given text is wrapped in a fresh record, and an id is first looked up
 * through a request whose reply opens the ride.
 */
#include "builder/BuilderLauncher.h"

#include <memory>

#include "builder/BuilderManager.h"
#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "online/rides/TRXO.h"

namespace TRX {

void BuilderLauncher::OpenNewRide() { BuilderManager::OpenTRX(nullptr, false, openFrom); }

void BuilderLauncher::OpenRideJson(const std::string& json) {
  auto ride = std::make_shared<Online::TRXO_RIDE_DATA>();
  ride->jsonData = json;
  BuilderManager::OpenTRX(ride, true, openFrom);
}

void BuilderLauncher::OpenRideById(const std::string& rideId) {
  // The reply can come after this launcher is destroyed, so the callbacks hold a Ref and test it
  // before use.
  engine::Ref<BuilderLauncher> self(this);
  Online::TRXO::GetRideData(
      rideId,
      [self](const Online::RideData& ride) {
        if (!self || !ride) return;
        // Text in jsonData selects Play; without it the ride opens for editing.
        BuilderManager::OpenTRX(ride, !ride->jsonData.empty(), self->openFrom);
      },
      [self, rideId](const Online::TRXO_ERROR& error) {
        if (!self) return;
        engine::Log::Warning("Failed to load ride " + rideId + ": " + std::to_string(error.errorCode) + " " +
                             error.error);
      });
}

KIVRA_REGISTER_COMPONENT(BuilderLauncher, engine::Behaviour) {
  type.Field("openFrom", &BuilderLauncher::openFrom)
      .Method("OpenNewRide", &BuilderLauncher::OpenNewRide)
      .Method("OpenRideJson", &BuilderLauncher::OpenRideJson)
      .Method("OpenRideById", &BuilderLauncher::OpenRideById);
}

}  // namespace TRX
