#pragma once
// The kind of device the app runs on, as the framework classifies it.

#include "engine/core/Codec.h"

namespace Zentor {

enum class DeviceType { Unknown = 0, Handheld = 1, Desktop = 2, Console = 3, TV = 4, VR = 5 };

KIVRA_ENUM_NAMES(DeviceType, {"Unknown", DeviceType::Unknown}, {"Handheld", DeviceType::Handheld},
                 {"Desktop", DeviceType::Desktop}, {"Console", DeviceType::Console}, {"TV", DeviceType::TV},
                 {"VR", DeviceType::VR})

}  // namespace Zentor
