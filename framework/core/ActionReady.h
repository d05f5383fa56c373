#pragma once
// What the framework object does when start-up ends.

#include "engine/core/Codec.h"

namespace Zentor {

enum class ActionReady { Nothing = 0, LoadScene = 1, ActiveObject = 2 };

KIVRA_ENUM_NAMES(ActionReady, {"Nothing", ActionReady::Nothing}, {"LoadScene", ActionReady::LoadScene},
                 {"ActiveObject", ActionReady::ActiveObject})

}  // namespace Zentor
