#include "services/device/Device.h"

#include "engine/core/Engine.h"
#include "services/ServicesConfig.h"
#include "services/device/LocalDevice.h"

namespace services {

namespace {
struct DeviceSlot {
  std::unique_ptr<Device> device;
};
}  // namespace

Device& Device::Current() {
  auto& slot = engine::Static<DeviceSlot>();
  if (!slot.device) {
    auto local = std::make_unique<LocalDevice>();
    local->Configure(ServicesConfig::Section("device"));
    slot.device = std::move(local);
  }
  return *slot.device;
}

void Device::Install(std::unique_ptr<Device> device) { engine::Static<DeviceSlot>().device = std::move(device); }

}  // namespace services
