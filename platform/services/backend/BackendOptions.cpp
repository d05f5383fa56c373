/*
 * Turns a JSON settings section into checked BackendOptions values. Apply works on a copy of the
 * current options, runs the section through the Read helpers and its own checks, and replaces the
 * live options only at the end, so a failure anywhere leaves them untouched. The helpers share one
 * convention: false means refused, and the message ends up in error. Single settings are checked
 * as they are read, and rules between two settings once both values are known.
 */
#include "services/backend/BackendOptions.h"

#include "services/backend/PasswordHasher.h"
#include "services/backend/XpLevelTable.h"

namespace services::backend {

namespace {

// Reads one optional whole number. An absent member succeeds and leaves out as it was, which is
// how earlier settings survive. A number written with a fraction, even 5.0, is refused. max must
// not be negative, because it is also compared as unsigned.
bool ReadInteger(const engine::Json& section, const char* name, int64_t min, int64_t max, int64_t& out,
                 std::string& error) {
  if (!section.contains(name)) return true;
  const auto& v = section[name];
  // The unsigned comparison has to come first: a value above the int64_t range would wrap in
  // get<int64_t>(). For example 18446744073709551615 would turn into -1 and pass wherever the
  // range allows negative numbers, as for serverClockOffsetMs.
  if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(max)) ||
      v.get<int64_t>() < min || v.get<int64_t>() > max) {
    error = std::string("backend setting \"") + name + "\" must be a whole number from " + std::to_string(min) +
            " to " + std::to_string(max);
    return false;
  }
  out = v.get<int64_t>();
  return true;
}

// {"cash": [5000, 10000], "diamonds": [10], "xp": []}: amounts above 0 per kind.
bool ReadBonuses(const engine::Json& v, std::map<std::string, std::set<int64_t>>& out, std::string& error) {
  // Set up front so that each early return below reports it; cleared again on success.
  error = R"(backend setting "bonuses" must map "cash", "diamonds" or "xp" to lists of amounts above 0)";
  if (!v.is_object()) return false;
  // Collected apart and moved over out only when the whole value is good. The result replaces the
  // earlier table, so a kind left out loses its amounts.
  std::map<std::string, std::set<int64_t>> read;
  for (const auto& [kind, amounts] : v.items()) {
    if ((kind != "cash" && kind != "diamonds" && kind != "xp") || !amounts.is_array()) return false;
    for (const auto& amount : amounts) {
      if (!amount.is_number_integer() || amount.get<int64_t>() < 1 || amount.get<int64_t>() > 1'000'000'000)
        return false;
      // The kind's entry is made here, with its first amount, so a kind with an empty list gets no
      // entry at all.
      read[kind].insert(amount.get<int64_t>());
    }
  }
  out = std::move(read);
  error.clear();
  return true;
}

// {"name": [1, ...], ...}: the whole numbers each statistic may be increased by.
bool ReadSteps(const engine::Json& v, std::map<std::string, std::set<int64_t>>& out) {
  if (!v.is_object()) return false;
  std::map<std::string, std::set<int64_t>> read;
  for (const auto& [name, steps] : v.items()) {
    if (name.empty() || !steps.is_array()) return false;
    // Unlike in ReadBonuses, the entry is made before the list is read: a statistic with an empty
    // list is present with no allowed steps.
    std::set<int64_t>& allowed = read[name];
    for (const auto& step : steps) {
      if (!step.is_number_integer() || step.get<int64_t>() < -1'000'000'000 || step.get<int64_t>() > 1'000'000'000)
        return false;
      allowed.insert(step.get<int64_t>());
    }
  }
  out = std::move(read);
  return true;
}

// {"global": {...}, "user": {...}}; a kind not given keeps its table.
bool ReadStatistics(const engine::Json& v, BackendOptions& next, std::string& error) {
  // As in ReadBonuses, the message stands for all the failures below, including those of
  // ReadSteps, which sets none itself.
  error = R"(backend setting "statistics" must map "global" and "user" to {"name": [allowed increments]})";
  if (!v.is_object()) return false;
  for (const auto& [kind, table] : v.items()) {
    if (kind == "global") {
      // A good "global" table stays in next even if "user" then fails; that does no harm because
      // Apply discards next on failure.
      if (!ReadSteps(table, next.globalStatisticSteps)) return false;
    } else if (kind == "user") {
      if (!ReadSteps(table, next.userStatisticSteps)) return false;
    } else {
      return false;
    }
  }
  error.clear();
  return true;
}

// Lets int and int64_t fields share ReadInteger, which writes an int64_t. The cast back loses
// nothing as long as max fits T; the largest bound passed below is 86400. On failure out keeps its
// value.
template <class T>
bool ReadCount(const engine::Json& section, const char* name, int64_t min, int64_t max, T& out, std::string& error) {
  int64_t value = out;
  if (!ReadInteger(section, name, min, max, value, error)) return false;
  out = static_cast<T>(value);
  return true;
}

// The chain stops at the first refused member, so error describes that one. Members before it may
// already be changed in next, which the caller must then drop.
bool ReadLimits(const engine::Json& section, BackendOptions& next, std::string& error) {
  constexpr int64_t kDay = 86400;
  return ReadCount(section, "sessionTouchSeconds", 0, 3600, next.sessionTouchSeconds, error) &&
         ReadCount(section, "mailsPerAddressPerHour", 1, 1000, next.mailsPerAddressPerHour, error) &&
         ReadCount(section, "mailsPerProfilePerHour", 1, 1000, next.mailsPerProfilePerHour, error) &&
         ReadCount(section, "passwordFreeFailures", 0, 1000, next.passwordFreeFailures, error) &&
         ReadCount(section, "passwordDelaySeconds", 0, kDay, next.passwordDelaySeconds, error) &&
         ReadCount(section, "passwordLockFailures", 1, 1000, next.passwordLockFailures, error) &&
         ReadCount(section, "passwordLockSeconds", 1, kDay, next.passwordLockSeconds, error) &&
         ReadCount(section, "deviceAttachProofSeconds", 1, kDay, next.deviceAttachProofSeconds, error) &&
         (!section.contains("statistics") || ReadStatistics(section["statistics"], next, error));
}

}  // namespace

BackendOptions::BackendOptions() : xpLevels(XpLevelTable::Defaults()) {}

std::filesystem::path BackendOptions::ResolvedStorePath(const std::filesystem::path& dataDir) const {
  // A configured path is returned as given: a relative one is not placed under dataDir.
  return storePath.empty() ? dataDir / "backend.db" : storePath;
}

bool BackendOptions::Apply(const engine::Json& section, std::string& error) {
  if (!section.is_object()) {
    error = "the backend settings must be a JSON object";
    return false;
  }
  // All changes go into this copy. Members the section does not name carry over from the current
  // options, so several sections can be applied one after another.
  BackendOptions next = *this;
  if (section.contains("store")) {
    // An empty name is refused because an empty storePath stands for the default file; leaving the
    // member out keeps the current path.
    if (!section["store"].is_string() || section["store"].get<std::string>().empty()) {
      error = "backend setting \"store\" must be a file name";
      return false;
    }
    next.storePath = section["store"].get<std::string>();
  }
  constexpr int64_t kMaxBalance = 1'000'000'000'000LL;
  // ReadInteger writes int64_t, so the int fields go through these wider locals, which start at
  // the current values so that absent members keep them.
  int64_t iterations = next.passwordIterations, busy = next.busyTimeoutMs;
  int64_t minPassword = next.minPasswordLength, maxPassword = next.maxPasswordLength;
  // Evaluated left to right, and the order matters: minPasswordLength is read first because it is
  // the lower bound for maxPasswordLength. With a minimum of 8, a given maximum of 6 is refused.
  if (!ReadInteger(section, "startingCash", 0, kMaxBalance, next.startingCash, error) ||
      !ReadInteger(section, "startingDiamonds", 0, kMaxBalance, next.startingDiamonds, error) ||
      !ReadInteger(section, "passwordIterations", PasswordHasher::kMinIterations, PasswordHasher::kMaxIterations,
                   iterations, error) ||
      !ReadInteger(section, "busyTimeoutMs", 0, 600000, busy, error) ||
      !ReadInteger(section, "minPasswordLength", 1, 1024, minPassword, error) ||
      !ReadInteger(section, "maxPasswordLength", minPassword, 1024, maxPassword, error) ||
      !ReadInteger(section, "serverClockOffsetMs", -(1LL << 50), 1LL << 50, next.serverClockOffsetMs, error))
    return false;
  next.passwordIterations = static_cast<int>(iterations);
  next.busyTimeoutMs = static_cast<int>(busy);
  next.minPasswordLength = static_cast<int>(minPassword);
  next.maxPasswordLength = static_cast<int>(maxPassword);
  if (section.contains("sessionIdleSeconds")) {
    const auto& v = section["sessionIdleSeconds"];
    // Read as a double rather than through ReadInteger, so fractions such as 1.5 are accepted. The
    // upper bound is 31,536,000 seconds.
    if (!v.is_number() || v.get<double>() < 1.0 || v.get<double>() > 86400.0 * 365) {
      error = "backend setting \"sessionIdleSeconds\" must be a number of seconds from 1 to one year";
      return false;
    }
    next.sessionIdleSeconds = v.get<double>();
  }
  if (section.contains("xpLevels") && !XpLevelTable::FromJson(section["xpLevels"], next.xpLevels, error)) {
    error = "backend setting \"xpLevels\": " + error;
    return false;
  }
  if (section.contains("keepHighest")) {
    const auto& v = section["keepHighest"];
    if (!v.is_array()) {
      error = "backend setting \"keepHighest\" must be a list of leaderboard ids";
      return false;
    }
    // The list replaces the current boards instead of adding to them; an empty list leaves no
    // board that keeps the highest score.
    next.keepHighestBoards.clear();
    for (const auto& id : v) {
      if (!id.is_string()) {
        error = "backend setting \"keepHighest\" must be a list of leaderboard ids";
        return false;
      }
      next.keepHighestBoards.insert(id.get<std::string>());
    }
  }
  if (section.contains("bonuses") && !ReadBonuses(section["bonuses"], next.bonusAmounts, error)) return false;
  int64_t perHour = next.bonusesPerHour;
  if (!ReadInteger(section, "bonusesPerHour", 0, 3600, perHour, error)) return false;
  next.bonusesPerHour = static_cast<int>(perHour);
  if (!ReadLimits(section, next, error)) return false;
  // Compared only now, on the merged values, so it holds when just one of the two is given: with
  // passwordFreeFailures at its default of 3, a section setting only passwordLockFailures to 3 is
  // refused and 4 is accepted.
  if (next.passwordLockFailures <= next.passwordFreeFailures) {
    error = R"(backend setting "passwordLockFailures" must be above "passwordFreeFailures")";
    return false;
  }
  *this = std::move(next);
  return true;
}

}  // namespace services::backend
