#pragma once
// Mails the service would send: address verification after an e-mail identity is attached,
// and password resets. Nothing leaves the machine; tests and tools read them here.
// Every mail counts against the hourly limits (BackendOptions::mailsPerAddressPerHour and
// mailsPerProfilePerHour): one past either is refused with kTooManyMails, so any operation
// that sends mail through here is limited alike.

#include <cstdint>
#include <string>
#include <vector>

namespace services::backend {

class SqlConnection;
class LimitStore;
struct BackendOptions;

struct OutboxMail {
  int64_t seq = 0;
  std::string kind;  // "verification" or "reset"
  std::string address;
  std::string profileId;
  int64_t createdAt = 0;
};

class OutboxStore {
 public:
  static constexpr const char* kVerification = "verification";
  static constexpr const char* kReset = "reset";

  static constexpr int64_t kWindowMs = 3600 * 1000;

  OutboxStore(SqlConnection& db, LimitStore& limits, const BackendOptions& options)
      : db_(db), limits_(limits), options_(options) {}

  // A mail to `address` about `profileId`, asked for by `askedBy` (the requesting profile);
  // throws ServiceError(kTooManyMails) past a limit.
  void Add(const std::string& kind, const std::string& address, const std::string& profileId,
           const std::string& askedBy, int64_t now);
  std::vector<OutboxMail> All();

 private:
  SqlConnection& db_;
  LimitStore& limits_;
  const BackendOptions& options_;
};

}  // namespace services::backend
