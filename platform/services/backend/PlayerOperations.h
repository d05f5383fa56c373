#pragma once
// The caller's player state and other players' public summaries: "getAttributes",
// "updateUserName", "getSummaryDataForProfileId", "findUsersBySubstrName",
// "getExperienceLevelsMetaData" and "heartbeat" (which only keeps the session alive).

namespace services::backend {

class OperationTable;

class PlayerOperations {
 public:
  static constexpr int kMaxSearchResults = 100;

  static void Register(OperationTable& table);
};

}  // namespace services::backend
