#pragma once
// What the abuse limits remember: events in a sliding window (mails per address and per
// asking profile) and streaks of wrong passwords (per identity and per device). Times are the
// server's clock; the limits' windows move with it, so tests step virtual time.

#include <cstdint>
#include <optional>
#include <string>

namespace services::backend {

class SqlConnection;

struct FailureStreak {
  int64_t failures = 0;
  int64_t lastFailure = 0;
};

class LimitStore {
 public:
  explicit LimitStore(SqlConnection& db) : db_(db) {}

  // Events of that kind and subject after `since`.
  int64_t CountSince(const std::string& kind, const std::string& subject, int64_t since);
  // Records one at `at`, forgetting the subject's events at or before `forgetUpTo`.
  void Record(const std::string& kind, const std::string& subject, int64_t at, int64_t forgetUpTo);

  std::optional<FailureStreak> Streak(const std::string& scope, const std::string& subject);
  void SetStreak(const std::string& scope, const std::string& subject, const FailureStreak& streak);
  void EndStreak(const std::string& scope, const std::string& subject);

 private:
  SqlConnection& db_;
};

}  // namespace services::backend
