/*
 * Remembers timed events and runs of failures for callers that enforce limits; it applies no limit
 * itself. Events are counted over a window that the caller sets, and streaks are read, replaced or
 * ended as a whole.
 */
#include "services/backend/LimitStore.h"

#include "services/backend/SqlConnection.h"

namespace services::backend {

int64_t LimitStore::CountSince(const std::string& kind, const std::string& subject, int64_t since) {
  // The lower bound is exclusive, matching the inclusive deletion in Record. With a cut-off of
  // 940, an event at 940 is neither counted nor kept, and one at 941 is both.
  auto q = db_.Prepare("SELECT COUNT(*) FROM limit_events WHERE kind = ? AND subject = ? AND at > ?");
  q.Bind(1, kind).Bind(2, subject).Bind(3, since);
  q.Next();
  return q.Int(0);
}

// Clears old events of this kind and subject before adding the new one. forgetUpTo must not pass
// the start of the longest window still counted, or those counts come out too low.
void LimitStore::Record(const std::string& kind, const std::string& subject, int64_t at, int64_t forgetUpTo) {
  db_.Prepare("DELETE FROM limit_events WHERE kind = ? AND subject = ? AND at <= ?")
      .Bind(1, kind)
      .Bind(2, subject)
      .Bind(3, forgetUpTo)
      .Run();
  db_.Prepare("INSERT INTO limit_events (kind, subject, at) VALUES (?, ?, ?)")
      .Bind(1, kind)
      .Bind(2, subject)
      .Bind(3, at)
      .Run();
}

std::optional<FailureStreak> LimitStore::Streak(const std::string& scope, const std::string& subject) {
  auto q = db_.Prepare("SELECT failures, last_failure FROM sign_in_failures WHERE scope = ? AND subject = ?");
  q.Bind(1, scope).Bind(2, subject);
  if (!q.Next()) return std::nullopt;
  return FailureStreak{q.Int(0), q.Int(1)};
}

// Stores the values as given, adding nothing to the old count, so the caller works out the new
// number of failures.
void LimitStore::SetStreak(const std::string& scope, const std::string& subject, const FailureStreak& streak) {
  db_.Prepare(
         "INSERT INTO sign_in_failures (scope, subject, failures, last_failure) VALUES (?, ?, ?, ?) "
         "ON CONFLICT (scope, subject) DO UPDATE SET failures = excluded.failures, "
         "last_failure = excluded.last_failure")
      .Bind(1, scope)
      .Bind(2, subject)
      .Bind(3, streak.failures)
      .Bind(4, streak.lastFailure)
      .Run();
}

void LimitStore::EndStreak(const std::string& scope, const std::string& subject) {
  db_.Prepare("DELETE FROM sign_in_failures WHERE scope = ? AND subject = ?").Bind(1, scope).Bind(2, subject).Run();
}

}  // namespace services::backend
