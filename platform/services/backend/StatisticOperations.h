#pragma once
// Statistics: "incrementGlobalStats" and "incrementUserStats", each with
//   {statistics: {"<name>": <whole number>, ...}}
// answering {"statistics": {"<name>": <new value>, ...}} for the names it changed.

#include <cstddef>

namespace services::backend {

class OperationTable;

class StatisticOperations {
 public:
  static constexpr size_t kMaxPerRequest = 32;

  static void Register(OperationTable& table);
};

}  // namespace services::backend
