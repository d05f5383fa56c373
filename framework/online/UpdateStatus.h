#pragma once
// The outcome of comparing the app's version with the online version records.

#include "engine/core/Codec.h"

namespace ZT::AppUpdates::API {

enum class UpdateStatus { Unknown = 0, LatestVersion = 1, UpdateAvailable = 2, UpdateRequired = 3 };

KIVRA_ENUM_NAMES(UpdateStatus, {"Unknown", UpdateStatus::Unknown}, {"LatestVersion", UpdateStatus::LatestVersion},
                 {"UpdateAvailable", UpdateStatus::UpdateAvailable}, {"UpdateRequired", UpdateStatus::UpdateRequired})

}  // namespace ZT::AppUpdates::API
