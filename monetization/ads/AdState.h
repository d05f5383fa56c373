#pragma once
// What the public ad facade reports about an ad kind.

#include "engine/core/Codec.h"

namespace Zentor {

enum class AdState { Unavailable = 0, NoAd = 10, Loading = 20, AdReady = 30 };

KIVRA_ENUM_NAMES(AdState, {"Unavailable", AdState::Unavailable}, {"NoAd", AdState::NoAd}, {"Loading", AdState::Loading},
                 {"AdReady", AdState::AdReady})

}  // namespace Zentor
