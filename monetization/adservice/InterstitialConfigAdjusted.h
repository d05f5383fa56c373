#pragma once
// A component of the ad service's area without members (kept for scenes that carry it).

#include "engine/core/Behaviour.h"

namespace Zentor {

class InterstitialConfigAdjusted : public engine::Behaviour {};

}  // namespace Zentor
