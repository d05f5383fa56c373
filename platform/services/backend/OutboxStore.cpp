/*
 * Turns a mail into a row of the outbox table once two hourly counts allow it, one for the address
 * and one for the asking profile. Add checks both limits, records both events and then inserts the
 * row. All reads the rows back in the order of their sequence numbers.
 */
#include "services/backend/OutboxStore.h"

#include "services/backend/BackendOptions.h"
#include "services/backend/IdentityStore.h"
#include "services/backend/LimitStore.h"
#include "services/backend/ReasonCodes.h"
#include "services/backend/ServiceError.h"
#include "services/backend/SqlConnection.h"

namespace services::backend {

namespace {
constexpr const char* kPerAddress = "mail-address";
constexpr const char* kPerProfile = "mail-profile";
}  // namespace

void OutboxStore::Add(const std::string& kind, const std::string& address, const std::string& profileId,
                      const std::string& askedBy, int64_t now) {
  // The count uses the normalized address while the row keeps the address as given, so spellings
  // that normalize alike share one limit.
  const std::string addressKey = IdentityStore::NormalizeEmail(address);
  const int64_t since = now - kWindowMs;
  // The count leaves out the mail being asked for, hence >=: with a limit of 5, four earlier mails
  // let a fifth through, and five refuse the sixth.
  if (limits_.CountSince(kPerAddress, addressKey, since) >= options_.mailsPerAddressPerHour)
    throw ServiceError(ReasonCodes::kTooManyMails, "Too many mails to this address within the hour (" +
                                                       std::to_string(options_.mailsPerAddressPerHour) +
                                                       "); try again later");
  if (limits_.CountSince(kPerProfile, askedBy, since) >= options_.mailsPerProfilePerHour)
    throw ServiceError(ReasonCodes::kTooManyMails, "Too many mails asked for by this profile within the hour (" +
                                                       std::to_string(options_.mailsPerProfilePerHour) +
                                                       "); try again later");
  // Recording waits until both checks have passed, so a refused mail counts against neither limit.
  limits_.Record(kPerAddress, addressKey, now, since);
  limits_.Record(kPerProfile, askedBy, now, since);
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
