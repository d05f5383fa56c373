#pragma once
// A queued task's priority: smaller values run first.

#include "engine/core/Codec.h"

namespace Zentor {

enum class TaskPriority { High = 0, Medium = 1, Low = 2 };

KIVRA_ENUM_NAMES(TaskPriority, {"High", TaskPriority::High}, {"Medium", TaskPriority::Medium},
                 {"Low", TaskPriority::Low})

}  // namespace Zentor
