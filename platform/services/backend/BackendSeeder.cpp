/*
 * Writes chosen data straight into the backend's stores, without going through client requests or
 * a session. Each method makes one Transact call, whose callback receives the stores and the
 * current time, so a profile and its sign-in identities are written together. Profile and Entity
 * return the new ids, which the other methods take as owner or player.
 */
#include "services/backend/BackendSeeder.h"

#include "services/backend/BackendService.h"
#include "services/backend/BackendStores.h"
#include "services/backend/PasswordHasher.h"
#include "services/backend/SafeJson.h"

namespace services::backend {

std::string BackendSeeder::Profile(const ProfileSeed& seed) {
  // Filled by the callback through a reference and returned right afterwards, so this relies on
  // Transact running the callback before it returns.
  std::string id;
  service_.Transact([&](BackendStores& stores, int64_t now) {
    id = stores.profiles.Create(seed.playerName, now);
    // Tests whether a value was given, not whether it is above zero: a given 0 is written, while
    // an absent one leaves the balance from Create.
    if (seed.cash) stores.profiles.SetBalance(id, "cash", *seed.cash);
    if (seed.diamonds) stores.profiles.SetBalance(id, "diamonds", *seed.diamonds);
    if (seed.experiencePoints != 0) stores.profiles.SetExperience(id, seed.experiencePoints);
    for (const auto& [name, value] : seed.attributes) stores.profiles.SetAttribute(id, name, value);
    if (!seed.anonymousId.empty())
      stores.identities.Attach(IdentityStore::kAnonymous, seed.anonymousId, seed.anonymousId, id, "");
    // Uses the same normalized key as the e-mail sign-in, which could not find the identity
    // otherwise. The password is hashed with the service's configured iterations, so a high count
    // slows seeding.
    if (!seed.email.empty())
      stores.identities.Attach(IdentityStore::kEmail, IdentityStore::NormalizeEmail(seed.email), seed.email, id,
                               PasswordHasher::Hash(seed.password, service_.options().passwordIterations));
  });
  return id;
}

std::string BackendSeeder::Entity(const std::string& ownerId, const std::string& entityType, const engine::Json& data,
                                  const std::string& indexedId) {
  std::string id;
  service_.Transact([&](BackendStores& stores, int64_t now) {
    // Create takes type, index id and owner in another order than this method; all are strings, so
    // a swap would still compile.
    id = stores.entities.Create(entityType, indexedId, ownerId, SafeJson::Dump(data), now);
  });
  return id;
}

void BackendSeeder::Singleton(const std::string& profileId, const std::string& entityType, const engine::Json& data) {
  service_.Transact([&](BackendStores& stores, int64_t now) {
    stores.singletons.Put(profileId, entityType, SafeJson::Dump(data), now);
  });
}

void BackendSeeder::LeaderboardEntry(const std::string& boardId, const std::string& profileId, int64_t score,
                                     const engine::Json& data) {
  service_.Transact([&](BackendStores& stores, int64_t now) {
    stores.leaderboards.Post(boardId, profileId, score, SafeJson::Dump(data), now);
  });
}

void BackendSeeder::GlobalStatistic(const std::string& name, int64_t value) {
  // Stores the value as a total; nothing here compares it with the increments the options allow.
  service_.Transact([&](BackendStores& stores, int64_t) { stores.statistics.SetGlobal(name, value); });
}

void BackendSeeder::UserStatistic(const std::string& profileId, const std::string& name, int64_t value) {
  service_.Transact([&](BackendStores& stores, int64_t) { stores.statistics.SetUser(profileId, name, value); });
}

}  // namespace services::backend
