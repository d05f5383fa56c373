#pragma once
// Sign-in identities of profiles: "Anonymous" (a device's anonymous id) and "Email" (an
// address, kept lower-cased for matching, with its password as a slow hash). Each identity
// belongs to one profile; a profile lists its identities in the order they were attached.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace services::backend {

class SqlConnection;

struct IdentityRecord {
  std::string type;
  std::string externalId;  // what matching uses (lower-cased for e-mail)
  std::string displayId;   // as the user gave it
  std::string profileId;
  std::string secret;  // password hash; "" for anonymous ids
  int64_t seq = 0;     // attach order
};

class IdentityStore {
 public:
  static constexpr const char* kAnonymous = "Anonymous";
  static constexpr const char* kEmail = "Email";

  explicit IdentityStore(SqlConnection& db) : db_(db) {}

  // E-mail addresses match whatever their letter case.
  static std::string NormalizeEmail(const std::string& address);

  std::optional<IdentityRecord> Find(const std::string& type, const std::string& externalId);
  std::vector<IdentityRecord> OfProfile(const std::string& profileId);
  bool HasType(const std::string& profileId, const std::string& type);
  // Attaches to the profile; an identity held by another profile moves to this one and counts
  // as attached now.
  void Attach(const std::string& type, const std::string& externalId, const std::string& displayId,
              const std::string& profileId, const std::string& secret);
  void Detach(const std::string& type, const std::string& externalId);

 private:
  SqlConnection& db_;
};

}  // namespace services::backend
