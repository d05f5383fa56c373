#pragma once
// Global statistics and per-profile user statistics: named 64-bit counters that start at 0.

#include <cstdint>
#include <string>

namespace services::backend {

class SqlConnection;

class StatisticStore {
 public:
  explicit StatisticStore(SqlConnection& db) : db_(db) {}

  // Returns the new value; throws ServiceError(kInvalidParameter) when it would overflow.
  int64_t IncrementGlobal(const std::string& name, int64_t by);
  int64_t IncrementUser(const std::string& profileId, const std::string& name, int64_t by);
  int64_t Global(const std::string& name);
  int64_t User(const std::string& profileId, const std::string& name);
  void SetGlobal(const std::string& name, int64_t value);
  void SetUser(const std::string& profileId, const std::string& name, int64_t value);

 private:
  SqlConnection& db_;
};

}  // namespace services::backend
