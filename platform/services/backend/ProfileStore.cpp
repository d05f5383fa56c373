/*
 * Keeps profiles, balances, experience and attributes in SQL tables and enforces the rules on
 * amounts. Writes of balances and experience accept values from 0 to kMaxAmount only; other input
 * ends in a ServiceError. Award and Consume read a balance and then write it, and AddExperience
 * pays its rewards through Award. These methods open no transaction themselves, so keeping their
 * steps together is up to the caller's transaction.
 */
#include "services/backend/ProfileStore.h"

#include <algorithm>
#include <map>

#include "services/backend/BackendOptions.h"
#include "services/backend/RandomId.h"
#include "services/backend/ReasonCodes.h"
#include "services/backend/ServiceError.h"
#include "services/backend/SqlConnection.h"
#include "services/backend/XpLevelTable.h"

namespace services::backend {

const std::vector<std::string>& ProfileStore::Currencies() {
  // The order matters: Balances and the rewards of AddExperience are listed in it. A name added
  // here is accepted at once and reads as 0 until a balance is set, since Create fills in only
  // these two.
  static const std::vector<std::string> names = {"cash", "diamonds"};
  return names;
}

bool ProfileStore::IsCurrency(const std::string& name) {
  const auto& names = Currencies();
  return std::find(names.begin(), names.end(), name) != names.end();
}

void ProfileStore::RequireCurrency(const std::string& currency) const {
  if (!IsCurrency(currency)) throw ServiceError(ReasonCodes::kInvalidParameter, "no currency \"" + currency + "\"");
}

// Zero and kMaxAmount are both allowed. Refusing negatives keeps Award from taking money and
// Consume from giving it.
void ProfileStore::RequireAmount(int64_t amount) const {
  if (amount < 0 || amount > kMaxAmount)
    throw ServiceError(ReasonCodes::kInvalidParameter,
                       "amounts are whole numbers from 0 to " + std::to_string(kMaxAmount));
}

std::string ProfileStore::Create(const std::string& playerName, int64_t now) {
  std::string id = RandomId::Guid();
  db_.Prepare(
         "INSERT INTO profiles (profile_id, player_name, experience_points, experience_level, created_at) "
         "VALUES (?, ?, 0, 1, ?)")
      .Bind(1, id)
      .Bind(2, playerName)
      .Bind(3, now)
      .Run();
  // SetBalance throws outside the range, so the configured amounts are clamped first: a
  // startingCash of -5 gives 0 and does not make the creation fail.
  SetBalance(id, "cash", std::clamp<int64_t>(options_.startingCash, 0, kMaxAmount));
  SetBalance(id, "diamonds", std::clamp<int64_t>(options_.startingDiamonds, 0, kMaxAmount));
  return id;
}

bool ProfileStore::Exists(const std::string& profileId) { return Find(profileId).has_value(); }

std::optional<ProfileRecord> ProfileStore::Find(const std::string& profileId) {
  auto q = db_.Prepare(
      "SELECT profile_id, player_name, experience_points, experience_level, created_at FROM profiles "
      "WHERE profile_id = ?");
  q.Bind(1, profileId);
  if (!q.Next()) return std::nullopt;
  return ProfileRecord{q.Text(0), q.Text(1), q.Int(2), static_cast<int>(q.Int(3)), q.Int(4)};
}

ProfileRecord ProfileStore::Get(const std::string& profileId) {
  auto found = Find(profileId);
  if (!found) throw ServiceError(ReasonCodes::kProfileNotFound, "no profile \"" + profileId + "\"");
  return *found;
}

void ProfileStore::SetPlayerName(const std::string& profileId, const std::string& playerName) {
  // Called for its throw: an UPDATE for an unknown id would change no row and pass silently.
  Get(profileId);
  db_.Prepare("UPDATE profiles SET player_name = ? WHERE profile_id = ?").Bind(1, playerName).Bind(2, profileId).Run();
}

std::vector<ProfileRecord> ProfileStore::SearchByName(const std::string& text, int limit) {
  // Lowering both sides makes the search ignore case as far as SQL's lower() does. Ordering by
  // profile_id after the name fixes which of several equal names fall within the limit.
  auto q = db_.Prepare(
      "SELECT profile_id, player_name, experience_points, experience_level, created_at FROM profiles "
      "WHERE instr(lower(player_name), lower(?)) > 0 ORDER BY player_name, profile_id LIMIT ?");
  q.Bind(1, text).Bind(2, static_cast<int64_t>(limit));
  std::vector<ProfileRecord> out;
  while (q.Next()) out.push_back({q.Text(0), q.Text(1), q.Int(2), static_cast<int>(q.Int(3)), q.Int(4)});
  return out;
}

int64_t ProfileStore::Balance(const std::string& profileId, const std::string& currency) {
  RequireCurrency(currency);
  auto q = db_.Prepare("SELECT balance FROM currencies WHERE profile_id = ? AND currency = ?");
  q.Bind(1, profileId).Bind(2, currency);
  // A missing row reads as 0, even for an unknown profile, which is why Award and Consume call Get
  // first.
  return q.Next() ? q.Int(0) : 0;
}

std::vector<std::pair<std::string, int64_t>> ProfileStore::Balances(const std::string& profileId) {
  std::vector<std::pair<std::string, int64_t>> out;
  for (const auto& name : Currencies()) out.emplace_back(name, Balance(profileId, name));
  return out;
}

// Sets the balance outright, whether or not a row exists; it does not look the profile up.
void ProfileStore::SetBalance(const std::string& profileId, const std::string& currency, int64_t balance) {
  RequireCurrency(currency);
  RequireAmount(balance);
  db_.Prepare(
         "INSERT INTO currencies (profile_id, currency, balance) VALUES (?, ?, ?) "
         "ON CONFLICT (profile_id, currency) DO UPDATE SET balance = excluded.balance")
      .Bind(1, profileId)
      .Bind(2, currency)
      .Bind(3, balance)
      .Run();
}

int64_t ProfileStore::Award(const std::string& profileId, const std::string& currency, int64_t amount) {
  RequireAmount(amount);
  Get(profileId);
  const int64_t balance = Balance(profileId, currency);
  // Comparing with the room left avoids adding first: if the maximum were 1000 and the balance
  // 990, an amount of 11 would exceed the 10 left and be refused.
  if (amount > kMaxAmount - balance)
    throw ServiceError(ReasonCodes::kInvalidParameter, "the balance would pass " + std::to_string(kMaxAmount));
  SetBalance(profileId, currency, balance + amount);
  return balance + amount;
}

int64_t ProfileStore::Consume(const std::string& profileId, const std::string& currency, int64_t amount) {
  RequireAmount(amount);
  Get(profileId);
  const int64_t balance = Balance(profileId, currency);
  // Spending the whole balance is allowed: 50 held and 50 asked leaves 0. A refusal comes before
  // any write.
  if (amount > balance)
    throw ServiceError(ReasonCodes::kInsufficientCurrency, "not enough " + currency + ": " + std::to_string(balance) +
                                                               " held, " + std::to_string(amount) + " asked");
  SetBalance(profileId, currency, balance - amount);
  return balance - amount;
}

// Adds points, raises the level to match and pays the rewards of the levels gained. The result
// holds the new totals, with only the rewards paid by this call.
ExperienceGain ProfileStore::AddExperience(const std::string& profileId, int64_t points) {
  RequireAmount(points);
  const ProfileRecord profile = Get(profileId);
  if (points > kMaxAmount - profile.experiencePoints)
    throw ServiceError(ReasonCodes::kInvalidParameter, "experience would pass " + std::to_string(kMaxAmount));
  ExperienceGain gain;
  gain.points = profile.experiencePoints + points;
  // The level does not drop here: if the configured table now gives fewer levels for the same
  // points, the stored level stays and levelUps is 0.
  gain.level = std::max(profile.experienceLevel, XpLevelTable::LevelFor(options_.xpLevels, gain.points));
  gain.levelUps = gain.level - profile.experienceLevel;
  std::map<std::string, int64_t> paid;
  // Rewards cover each level passed, not just the last: going from 2 to 5 pays for 3, 4 and 5.
  // Cash of 100, 150 and 200 becomes one award of 450. A level without a row pays nothing.
  for (int level = profile.experienceLevel + 1; level <= gain.level; ++level) {
    if (const XpLevel* row = XpLevelTable::Find(options_.xpLevels, level))
      for (const auto& [currency, amount] : row->rewards) paid[currency] += amount;
  }
  for (const auto& name : Currencies()) {
    auto it = paid.find(name);
    if (it == paid.end()) continue;
    // This throws when the balance would pass the maximum, and the experience update below is then
    // not reached.
    Award(profileId, name, it->second);
    gain.rewards.emplace_back(name, it->second);
  }
  db_.Prepare("UPDATE profiles SET experience_points = ?, experience_level = ? WHERE profile_id = ?")
      .Bind(1, gain.points)
      .Bind(2, static_cast<int64_t>(gain.level))
      .Bind(3, profileId)
      .Run();
  return gain;
}

// Unlike AddExperience, this takes the level straight from the table, so it can lower it, and it
// pays no rewards.
void ProfileStore::SetExperience(const std::string& profileId, int64_t points) {
  RequireAmount(points);
  Get(profileId);
  db_.Prepare("UPDATE profiles SET experience_points = ?, experience_level = ? WHERE profile_id = ?")
      .Bind(1, points)
      .Bind(2, static_cast<int64_t>(XpLevelTable::LevelFor(options_.xpLevels, points)))
      .Bind(3, profileId)
      .Run();
}

// Sorted by name; a profile without attributes gives an empty list, as does an unknown id.
std::vector<std::pair<std::string, std::string>> ProfileStore::Attributes(const std::string& profileId) {
  auto q = db_.Prepare("SELECT name, value FROM attributes WHERE profile_id = ? ORDER BY name");
  q.Bind(1, profileId);
  std::vector<std::pair<std::string, std::string>> out;
  while (q.Next()) out.emplace_back(q.Text(0), q.Text(1));
  return out;
}

// Nullopt means that no such attribute is stored, which differs from one stored with an empty
// value.
std::optional<std::string> ProfileStore::Attribute(const std::string& profileId, const std::string& name) {
  auto q = db_.Prepare("SELECT value FROM attributes WHERE profile_id = ? AND name = ?");
  q.Bind(1, profileId).Bind(2, name);
  if (!q.Next()) return std::nullopt;
  return q.Text(0);
}

// Replaces an earlier value of the same name; the profile is not looked up first.
void ProfileStore::SetAttribute(const std::string& profileId, const std::string& name, const std::string& value) {
  db_.Prepare(
         "INSERT INTO attributes (profile_id, name, value) VALUES (?, ?, ?) "
         "ON CONFLICT (profile_id, name) DO UPDATE SET value = excluded.value")
      .Bind(1, profileId)
      .Bind(2, name)
      .Bind(3, value)
      .Run();
}

}  // namespace services::backend
