#pragma once
// The kind of device as the engine reports it.

#include <optional>
#include <string>

namespace services {

enum class EngineDeviceType { Unknown, Handheld, Console, Desktop };

std::string EngineDeviceTypeName(EngineDeviceType type);
std::optional<EngineDeviceType> ParseEngineDeviceType(const std::string& name);

}  // namespace services
