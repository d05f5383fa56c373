/*
 * Keeps named counters in two tables, one global and one keyed by profile as well. An increment
 * reads the current value, adds to it with an overflow check and writes the sum back. These are
 * separate statements, so callers need a transaction around them if other connections may change
 * the same counter.
 */
#include "services/backend/StatisticStore.h"

#include "services/backend/ReasonCodes.h"
#include "services/backend/ServiceError.h"
#include "services/backend/SqlConnection.h"

namespace services::backend {

namespace {
int64_t Add(const std::string& name, int64_t value, int64_t by) {
  int64_t sum = 0;
  // Signed overflow is undefined in C++, so the builtin does the sum and reports it: INT64_MAX
  // plus 1 throws, and so does INT64_MIN plus -1.
  if (__builtin_add_overflow(value, by, &sum))
    throw ServiceError(ReasonCodes::kInvalidParameter, "statistic \"" + name + "\" would overflow");
  return sum;
}
}  // namespace

int64_t StatisticStore::Global(const std::string& name) {
  auto q = db_.Prepare("SELECT value FROM global_statistics WHERE name = ?");
  q.Bind(1, name);
  // A counter without a row reads as 0, so counters need no set-up before their first use.
  return q.Next() ? q.Int(0) : 0;
}

int64_t StatisticStore::User(const std::string& profileId, const std::string& name) {
  auto q = db_.Prepare("SELECT value FROM user_statistics WHERE profile_id = ? AND name = ?");
  q.Bind(1, profileId).Bind(2, name);
  return q.Next() ? q.Int(0) : 0;
}

void StatisticStore::SetGlobal(const std::string& name, int64_t value) {
  // Inserts the first value and overwrites later ones, relying on name being the table's primary
  // key.
  db_.Prepare(
         "INSERT INTO global_statistics (name, value) VALUES (?, ?) "
         "ON CONFLICT (name) DO UPDATE SET value = excluded.value")
      .Bind(1, name)
      .Bind(2, value)
      .Run();
}

void StatisticStore::SetUser(const std::string& profileId, const std::string& name, int64_t value) {
  db_.Prepare(
         "INSERT INTO user_statistics (profile_id, name, value) VALUES (?, ?, ?) "
         "ON CONFLICT (profile_id, name) DO UPDATE SET value = excluded.value")
      .Bind(1, profileId)
      .Bind(2, name)
      .Bind(3, value)
      .Run();
}

int64_t StatisticStore::IncrementGlobal(const std::string& name, int64_t by) {
  // Add throws before anything is written, so an overflow leaves the stored value as it was. A new
  // counter raised by 5 goes from 0 to 5, and by 5 again to 10.
  const int64_t value = Add(name, Global(name), by);
  SetGlobal(name, value);
  return value;
}

int64_t StatisticStore::IncrementUser(const std::string& profileId, const std::string& name, int64_t by) {
  const int64_t value = Add(name, User(profileId, name), by);
  SetUser(profileId, name, value);
  return value;
}

}  // namespace services::backend
