#pragma once
// When a billboard begins loading its ad.

#include "engine/core/Codec.h"

namespace Zentor {

enum class ShowBillboard { Start = 0, Manual = 1, Delay = 2, Distance = 3 };

KIVRA_ENUM_NAMES(ShowBillboard, {"Start", ShowBillboard::Start}, {"Manual", ShowBillboard::Manual},
                 {"Delay", ShowBillboard::Delay}, {"Distance", ShowBillboard::Distance})

}  // namespace Zentor
