#include "builder/BuilderLauncher.h"

#include <memory>

#include "builder/BuilderManager.h"
#include "engine/core/Reflect.h"

namespace TRX {

void BuilderLauncher::OpenNewRide() { BuilderManager::OpenTRX(nullptr, false, openFrom); }

void BuilderLauncher::OpenRideJson(const std::string& json) {
  auto ride = std::make_shared<Online::TRXO_RIDE_DATA>();
  ride->jsonData = json;
  BuilderManager::OpenTRX(ride, true, openFrom);
}

KIVRA_REGISTER_COMPONENT(BuilderLauncher, engine::Behaviour) {
  type.Field("openFrom", &BuilderLauncher::openFrom)
      .Method("OpenNewRide", &BuilderLauncher::OpenNewRide)
      .Method("OpenRideJson", &BuilderLauncher::OpenRideJson);
}

}  // namespace TRX
