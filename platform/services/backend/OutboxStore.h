#pragma once
// Mails the service would send: address verification after an e-mail identity is attached,
// and password resets. Nothing leaves the machine; tests and tools read them here.

#include <cstdint>
#include <string>
#include <vector>

namespace services::backend {

class SqlConnection;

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

  explicit OutboxStore(SqlConnection& db) : db_(db) {}

  void Add(const std::string& kind, const std::string& address, const std::string& profileId, int64_t now);
  std::vector<OutboxMail> All();

 private:
  SqlConnection& db_;
};

}  // namespace services::backend
