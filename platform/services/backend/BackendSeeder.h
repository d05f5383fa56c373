#pragma once
// Seeding the backend store directly, without a session: profiles (with balances, experience,
// attributes and identities), entities, leaderboard entries and statistics. For tests, tools
// and demo data; each call is one transaction and throws StoreError or ServiceError on failure.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Json.h"

namespace services::backend {

class BackendService;

struct ProfileSeed {
  std::string playerName;
  std::optional<int64_t> cash;      // none: the starting balance
  std::optional<int64_t> diamonds;  // none: the starting balance
  int64_t experiencePoints = 0;
  std::string anonymousId;  // "" for none
  std::string email;        // "" for none
  std::string password;     // with email; hashed like any other
  std::vector<std::pair<std::string, std::string>> attributes;
};

class BackendSeeder {
 public:
  explicit BackendSeeder(BackendService& service) : service_(service) {}

  // Returns the new profile's id.
  std::string Profile(const ProfileSeed& seed);
  // Returns the new entity's id.
  std::string Entity(const std::string& ownerId, const std::string& entityType, const engine::Json& data,
                     const std::string& indexedId = "");
  void Singleton(const std::string& profileId, const std::string& entityType, const engine::Json& data);
  // Posts as that player would, by the board's keep rule.
  void LeaderboardEntry(const std::string& boardId, const std::string& profileId, int64_t score,
                        const engine::Json& data = engine::Json::object());
  void GlobalStatistic(const std::string& name, int64_t value);
  void UserStatistic(const std::string& profileId, const std::string& name, int64_t value);

 private:
  BackendService& service_;
};

}  // namespace services::backend
