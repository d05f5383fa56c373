/*
 * Stores identities as rows found by type and external id, or listed by profile. Matching is exact
 * on the external id, so callers pass e-mail addresses through NormalizeEmail before they find,
 * attach or detach one. Attach is built on Detach, which lets it serve for new identities and for
 * ones already held.
 */
#include "services/backend/IdentityStore.h"

#include "engine/util/AsciiText.h"
#include "services/backend/SqlConnection.h"

namespace services::backend {

namespace {
// Read depends on this order; seq comes last and is the one integer column.
constexpr const char* kColumns = "identity_type, external_id, display_id, profile_id, secret, seq";

IdentityRecord Read(const SqlStatement& q) {
  return IdentityRecord{q.Text(0), q.Text(1), q.Text(2), q.Text(3), q.Text(4), q.Int(5)};
}
}  // namespace

std::string IdentityStore::NormalizeEmail(const std::string& address) { return engine::AsciiText::ToLower(address); }

std::optional<IdentityRecord> IdentityStore::Find(const std::string& type, const std::string& externalId) {
  auto q =
      db_.Prepare(std::string("SELECT ") + kColumns + " FROM identities WHERE identity_type = ? AND external_id = ?");
  q.Bind(1, type).Bind(2, externalId);
  if (!q.Next()) return std::nullopt;
  return Read(q);
}

std::vector<IdentityRecord> IdentityStore::OfProfile(const std::string& profileId) {
  auto q = db_.Prepare(std::string("SELECT ") + kColumns + " FROM identities WHERE profile_id = ? ORDER BY seq");
  q.Bind(1, profileId);
  std::vector<IdentityRecord> out;
  while (q.Next()) out.push_back(Read(q));
  return out;
}

bool IdentityStore::HasType(const std::string& profileId, const std::string& type) {
  auto q = db_.Prepare("SELECT 1 FROM identities WHERE profile_id = ? AND identity_type = ? LIMIT 1");
  q.Bind(1, profileId).Bind(2, type);
  return q.Next();
}

void IdentityStore::Attach(const std::string& type, const std::string& externalId, const std::string& displayId,
                           const std::string& profileId, const std::string& secret) {
  // Removing the old row first makes the insert a new row. The insert names no seq, leaving the
  // database to supply it, and OfProfile sorts by that number.
  Detach(type, externalId);
  db_.Prepare(
         "INSERT INTO identities (identity_type, external_id, display_id, profile_id, secret) VALUES (?, ?, ?, ?, ?)")
      .Bind(1, type)
      .Bind(2, externalId)
      .Bind(3, displayId)
      .Bind(4, profileId)
      .Bind(5, secret)
      .Run();
}

// Deletes whichever profile's row matches, so the caller must check who holds the identity; when
// none matches, nothing happens.
void IdentityStore::Detach(const std::string& type, const std::string& externalId) {
  db_.Prepare("DELETE FROM identities WHERE identity_type = ? AND external_id = ?")
      .Bind(1, type)
      .Bind(2, externalId)
      .Run();
}

}  // namespace services::backend
