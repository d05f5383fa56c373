#pragma once
// The in-scene ad cube's enumerations: how its ad expands, and the events a provider reports.

#include "engine/core/Codec.h"

namespace Zentor {

enum class CubeExpandMode { UserInteraction = 0, AutoExpand = 1 };
KIVRA_ENUM_NAMES(CubeExpandMode, {"UserInteraction", CubeExpandMode::UserInteraction},
                 {"AutoExpand", CubeExpandMode::AutoExpand})

enum class CubeEventType {
  CubeReady = 0,
  Expand = 1,
  Close = 2,
  RewardCompleted = 3,
  Destroy = 4,
  Error = 100,
  ErrorNoFill = 101
};
KIVRA_ENUM_NAMES(CubeEventType, {"CubeReady", CubeEventType::CubeReady}, {"Expand", CubeEventType::Expand},
                 {"Close", CubeEventType::Close}, {"RewardCompleted", CubeEventType::RewardCompleted},
                 {"Destroy", CubeEventType::Destroy}, {"Error", CubeEventType::Error},
                 {"ErrorNoFill", CubeEventType::ErrorNoFill})

}  // namespace Zentor
