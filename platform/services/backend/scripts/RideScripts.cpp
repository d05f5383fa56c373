/*
 * Connects the script classes to a backend under their request names and sets the data rules they
 * depend on. Both entry points lead to RegisterAll, so the two kinds of target get the same
 * scripts and rules.
 */
#include "services/backend/scripts/RideScripts.h"

#include "services/backend/BackendService.h"
#include "services/backend/LocalBackend.h"
#include "services/backend/scripts/ConsumeCurrencyScript.h"
#include "services/backend/scripts/EarningsScript.h"
#include "services/backend/scripts/FollowScripts.h"
#include "services/backend/scripts/ParkNamesScript.h"
#include "services/backend/scripts/RideStatsScript.h"

namespace services::backend {

namespace {

// A template because the targets are different classes; all it needs is a RegisterScript taking a
// name and a function. The rules must be the target's own, since they are changed in place.
template <class Target>
void RegisterAll(Target& target, DataRules& rules) {
  target.RegisterScript(ConsumeCurrencyScript::kName, ConsumeCurrencyScript::Run);
  target.RegisterScript(RideStatsScript::kName, RideStatsScript::Run);
  target.RegisterScript(EarningsScript::kName, EarningsScript::Run);
  target.RegisterScript(FollowScripts::kFollow, FollowScripts::Follow);
  target.RegisterScript(FollowScripts::kUnfollow, FollowScripts::Unfollow);
  target.RegisterScript(ParkNamesScript::kName, ParkNamesScript::Run);
  // The live counters (and the counts already paid beside them) and the follow lists are the
  // scripts' alone; a ride's draft is its owner's.
  rules.scriptOnlyEntityTypes.insert(RideStatsScript::kStatsType);
  rules.scriptOnlySingletonTypes.insert(FollowScripts::kFollowing);
  rules.scriptOnlySingletonTypes.insert(FollowScripts::kFollowers);
  rules.ownerOnlyMembers[RideStatsScript::kRideType].insert("jsonDataDraft");
}

}  // namespace

// Passes the backend's own rules, so the restrictions apply where the scripts run.
void RideScripts::Install(LocalBackend& backend) { RegisterAll(backend, backend.rules()); }

void RideScripts::Register(BackendService& service) { RegisterAll(service, service.rules()); }

}  // namespace services::backend
