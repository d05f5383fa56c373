#pragma once
// Profiles in the backend store: player name, the currencies "cash" and "diamonds",
// experience points and level, and attributes (name -> text).

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace services::backend {

class SqlConnection;
struct BackendOptions;

struct ProfileRecord {
  std::string profileId;
  std::string playerName;
  int64_t experiencePoints = 0;
  int experienceLevel = 1;
  int64_t createdAt = 0;
};

// What an experience gain did: the levels passed and the rewards they paid.
struct ExperienceGain {
  int64_t points = 0;  // the new total
  int level = 1;       // the new level
  int levelUps = 0;
  std::vector<std::pair<std::string, int64_t>> rewards;  // summed per currency
};

class ProfileStore {
 public:
  static constexpr int64_t kMaxAmount = 1'000'000'000'000'000LL;  // no balance or total goes past this

  ProfileStore(SqlConnection& db, const BackendOptions& options) : db_(db), options_(options) {}

  static bool IsCurrency(const std::string& name);
  static const std::vector<std::string>& Currencies();

  // A new profile: level 1, the configured starting balances. Returns its id.
  std::string Create(const std::string& playerName, int64_t now);
  bool Exists(const std::string& profileId);
  std::optional<ProfileRecord> Find(const std::string& profileId);
  // Throws ServiceError(kProfileNotFound) when there is none.
  ProfileRecord Get(const std::string& profileId);
  void SetPlayerName(const std::string& profileId, const std::string& playerName);
  // Profiles whose name contains the text (ASCII letters in any case), by name.
  std::vector<ProfileRecord> SearchByName(const std::string& text, int limit);

  // ---- Currencies ----
  int64_t Balance(const std::string& profileId, const std::string& currency);
  // Every currency with its balance, in the order of Currencies().
  std::vector<std::pair<std::string, int64_t>> Balances(const std::string& profileId);
  // Adds a non-negative amount; returns the new balance.
  int64_t Award(const std::string& profileId, const std::string& currency, int64_t amount);
  // Takes a non-negative amount no greater than the balance; returns the new balance.
  int64_t Consume(const std::string& profileId, const std::string& currency, int64_t amount);
  void SetBalance(const std::string& profileId, const std::string& currency, int64_t balance);

  // ---- Experience ----
  // Adds non-negative points, raises the level by the table and pays each passed level's rewards.
  ExperienceGain AddExperience(const std::string& profileId, int64_t points);
  // Sets the points and the level they give, without rewards (seeding).
  void SetExperience(const std::string& profileId, int64_t points);

  // ---- Attributes ----
  std::vector<std::pair<std::string, std::string>> Attributes(const std::string& profileId);
  std::optional<std::string> Attribute(const std::string& profileId, const std::string& name);
  void SetAttribute(const std::string& profileId, const std::string& name, const std::string& value);

 private:
  void RequireCurrency(const std::string& currency) const;
  void RequireAmount(int64_t amount) const;

  SqlConnection& db_;
  const BackendOptions& options_;
};

}  // namespace services::backend
