#include "services/backend/OutboxStore.h"

#include "services/backend/SqlConnection.h"

namespace services::backend {

void OutboxStore::Add(const std::string& kind, const std::string& address, const std::string& profileId, int64_t now) {
  db_.Prepare("INSERT INTO outbox (kind, address, profile_id, created_at) VALUES (?, ?, ?, ?)")
      .Bind(1, kind)
      .Bind(2, address)
      .Bind(3, profileId)
      .Bind(4, now)
      .Run();
}

std::vector<OutboxMail> OutboxStore::All() {
  auto q = db_.Prepare("SELECT seq, kind, address, profile_id, created_at FROM outbox ORDER BY seq");
  std::vector<OutboxMail> out;
  while (q.Next()) out.push_back({q.Int(0), q.Text(1), q.Text(2), q.Text(3), q.Int(4)});
  return out;
}

}  // namespace services::backend
