/*
 * Converts device types to their names and back, with the parser comparing against the names the
 * first function gives, so the two stay in step.
 */
#include "services/device/EngineDeviceType.h"

namespace services {

std::string EngineDeviceTypeName(EngineDeviceType type) {
  switch (type) {
    case EngineDeviceType::Handheld: return "Handheld";
    case EngineDeviceType::Console: return "Console";
    case EngineDeviceType::Desktop: return "Desktop";
    case EngineDeviceType::Unknown: break;
  }
  return "Unknown";
}

// Case matters: "handheld" gives none, while "Unknown" gives a real value.
std::optional<EngineDeviceType> ParseEngineDeviceType(const std::string& name) {
  for (auto t :
       {EngineDeviceType::Unknown, EngineDeviceType::Handheld, EngineDeviceType::Console, EngineDeviceType::Desktop})
    if (name == EngineDeviceTypeName(t)) return t;
  return std::nullopt;
}

}  // namespace services
