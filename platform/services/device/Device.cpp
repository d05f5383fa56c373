/*
 * Keeps the running engine's device in a service slot, which Install fills directly and Current
 * otherwise fills with a configured LocalDevice.
 */
#include "services/device/Device.h"

#include "services/ServiceSlot.h"
#include "services/ServicesConfig.h"
#include "services/device/LocalDevice.h"

namespace services {

Device& Device::Current() {
  return ServiceSlot<Device>::Get([] { return MakeConfigured<LocalDevice>("device"); });
}

void Device::Install(std::unique_ptr<Device> device) { ServiceSlot<Device>::Install(std::move(device)); }

}  // namespace services
