#pragma once
// The backend store's areas over one connection, as a request's handler and the server
// scripts use them (always inside the request's transaction).

#include "services/backend/EntityStore.h"
#include "services/backend/IdentityStore.h"
#include "services/backend/LeaderboardStore.h"
#include "services/backend/LimitStore.h"
#include "services/backend/OutboxStore.h"
#include "services/backend/ProfileStore.h"
#include "services/backend/SessionStore.h"
#include "services/backend/SingletonStore.h"
#include "services/backend/StatisticStore.h"

namespace services::backend {

class SqlConnection;
struct BackendOptions;

struct BackendStores {
  BackendStores(SqlConnection& db, const BackendOptions& options)
      : profiles(db, options),
        identities(db),
        sessions(db),
        entities(db),
        singletons(db),
        leaderboards(db, options),
        statistics(db),
        limits(db),
        outbox(db, limits, options) {}

  ProfileStore profiles;
  IdentityStore identities;
  SessionStore sessions;
  EntityStore entities;
  SingletonStore singletons;
  LeaderboardStore leaderboards;
  StatisticStore statistics;
  LimitStore limits;  // before the outbox, which counts its mails there
  OutboxStore outbox;
};

}  // namespace services::backend
