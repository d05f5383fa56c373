#pragma once
// The experience-level table: levels in ascending order, each with the points it needs.
// A profile's level is the highest one whose points it has, never below 1 (a new profile starts
// at level 1 whatever the first row needs) and never above the last row: points past the last
// level keep accumulating while the level stays there.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "services/backend/XpLevel.h"

namespace services::backend {

class XpLevelTable {
 public:
  // The local service's table when none is configured: ten levels with cash and crown rewards.
  static std::vector<XpLevel> Defaults();

  static int LevelFor(const std::vector<XpLevel>& table, int64_t points);
  // The row of a level, or none.
  static const XpLevel* Find(const std::vector<XpLevel>& table, int level);

  // [{"level":1,"statusTitle":"..","experience":0}, {"level":2,...,"reward":{"currency":{"cash":n}}}]
  // "reward" only on rows that have rewards.
  static engine::Json ToJson(const std::vector<XpLevel>& table);
  // Reads the same shape; false with a message when the table is not usable (levels must be
  // 1, 2, 3, ... and the points must not fall).
  static bool FromJson(const engine::Json& json, std::vector<XpLevel>& table, std::string& error);
};

}  // namespace services::backend
