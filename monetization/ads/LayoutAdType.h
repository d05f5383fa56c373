#pragma once
// The kind of a layout ad slot.

#include "engine/core/Codec.h"

namespace Zentor {

enum class LayoutAdType { CornerAd = 100 };

KIVRA_ENUM_NAMES(LayoutAdType, {"CornerAd", LayoutAdType::CornerAd})

}  // namespace Zentor
