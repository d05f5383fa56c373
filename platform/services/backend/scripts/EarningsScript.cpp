/*
 * Checks a request for cash, diamonds and experience against stored records, then pays it to the
 * caller. Run reads the amounts and sends them down one of two paths: Claim for a ride's earnings,
 * Bonus for everything else. Each path throws if the request breaks a rule and otherwise records
 * the grant, in the ride's stats entity or in a profile attribute, so that the next request is
 * measured against it. Only after that does Run pay the amounts and answer with the resulting
 * profile.
 */
#include "services/backend/scripts/EarningsScript.h"

#include <algorithm>
#include <string>
#include <vector>

#include "services/backend/BackendOptions.h"
#include "services/backend/ProfileStore.h"
#include "services/backend/ReasonCodes.h"
#include "services/backend/RequestParams.h"
#include "services/backend/SafeJson.h"
#include "services/backend/ScriptCaller.h"
#include "services/backend/ServiceError.h"
#include "services/backend/scripts/FollowScripts.h"
#include "services/backend/scripts/RideStatsScript.h"

namespace services::backend {

namespace {

// Upper bound for each amount a request may name, applied before the claim or bonus rules look at
// it.
constexpr int64_t kMaxGrant = 1'000'000'000;

struct Amounts {
  int64_t cash = 0;
  int64_t diamonds = 0;
  int64_t xp = 0;
};

[[noreturn]] void Refuse(const std::string& message) { throw ServiceError(ReasonCodes::kGrantRefused, message); }

// A member that is missing or not a boolean counts as the fallback, so a malformed flag never
// throws.
bool Flag(const engine::Json& data, const char* name, bool fallback) {
  auto it = data.find(name);
  return it != data.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// What the ride's save says was committed, held between what was paid and what was counted.
int64_t Committed(const engine::Json& ride, const char* name, int64_t paid, int64_t live) {
  // With 10 paid and 14 live, a save that says 12 gives 12, one that says 20 gives 14 and one that
  // says 5 gives 10. Likes can be withdrawn, so live may be below paid; the inner max then keeps
  // the upper bound from falling under the lower one, which std::clamp requires.
  return std::clamp(RideStatsScript::Counter(ride, name), paid, std::max(paid, live));
}

// Works through ownership, listing, waiting time and amounts before its first write, so a refused
// claim leaves both the counters and the time of the last claim alone.
void Claim(ScriptCaller& caller, const std::string& rideId, const Amounts& asked) {
  EntityStore& entities = caller.stores().entities;
  const auto ride = RideStatsScript::FindRide(entities, rideId);
  if (!ride) throw ServiceError(ReasonCodes::kEntityNotFound, "No ride \"" + rideId + "\"");
  if (ride->ownerId != caller.profileId()) throw ServiceError(ReasonCodes::kNotOwner, "The ride is another's");
  auto parsed = SafeJson::Parse(ride->data);
  // Ride data that cannot be parsed becomes an empty object, which then fails the published check
  // below.
  const engine::Json data = parsed && parsed->is_object() ? *parsed : engine::Json::object();
  auto json = data.find("jsonData");
  // The type test must come before get_ref, which throws when the member is not a string.
  const bool published = json != data.end() && json->is_string() && !json->get_ref<const std::string&>().empty();
  // A ride without the flags counts as allowed but not listed, so it is refused.
  if (!published || !Flag(data, "allowListing", true) || !Flag(data, "listed", false))
    Refuse("Only a published, listed ride earns");

  const auto stats = RideStatsScript::FindStats(entities, *ride);
  engine::Json counters = RideStatsScript::StatsData(stats);
  const int64_t claimedAt = RideStatsScript::Counter(counters, "claimedAt");
  // A claimedAt of 0 means that no claim is recorded yet, so the first one need not wait.
  if (claimedAt > 0 && caller.nowMillis() - claimedAt < EarningsScript::kCycleMs)
    throw ServiceError(ReasonCodes::kTooSoon, "The ride's earnings were claimed less than an hour ago");

  const int64_t paidViews = RideStatsScript::Counter(counters, "claimedViews");
  const int64_t paidFavs = RideStatsScript::Counter(counters, "claimedFavs");
  const int64_t views =
      Committed(data, "commitedViewsTotal", paidViews, RideStatsScript::Counter(counters, "viewsTotal"));
  const int64_t favs = Committed(data, "commitedFavs", paidFavs, RideStatsScript::Counter(counters, "favs"));
  // Neither difference can be negative, because Committed never returns less than what was paid.
  const int64_t newViews = views - paidViews;
  const int64_t newFavs = favs - paidFavs;
  const bool wide = newViews >= EarningsScript::kWideFromViews;
  // With 4 new views and 1 new like the wide extras apply: 163 views allow up to 8150 cash, and 6
  // likes with those views allow 60 + 326 = 386 experience. The number of views alone decides
  // which extras apply, for likes too.
  const int64_t maxViews = newViews + (wide ? EarningsScript::kMaxExtraViewsWide : EarningsScript::kMaxExtraViews);
  const int64_t maxFavs = newFavs + (wide ? EarningsScript::kMaxExtraFavsWide : EarningsScript::kMaxExtraFavs);
  if (asked.diamonds != 0) Refuse("Ride earnings pay no crowns");
  if (asked.cash % EarningsScript::kCashPerView != 0 || asked.cash > maxViews * EarningsScript::kCashPerView)
    Refuse("The cash asked for is more than the ride earned");
  if (asked.xp > maxFavs * EarningsScript::kXpPerFav + maxViews * EarningsScript::kXpPerView)
    Refuse("The experience asked for is more than the ride earned");

  // A claim may come before any counted view, so the record is given the members that
  // RideStatsScript also writes; existing values stay.
  if (!counters.contains("rideDataId")) counters["rideDataId"] = rideId;
  for (const char* name : {"viewsTotal", "viewsFav", "favs"})
    if (!counters.contains(name)) counters[name] = 0;
  // The committed counts are stored, not the live ones, so views beyond them remain for a later
  // claim. They count as paid even if less than the maximum was asked for.
  counters["claimedViews"] = views;
  counters["claimedFavs"] = favs;
  counters["claimedAt"] = caller.nowMillis();
  RideStatsScript::WriteStats(entities, *ride, stats, counters, caller.nowMillis());
  caller.stores().profiles.SetAttribute(caller.profileId(), EarningsScript::kLastClaimAttribute,
                                        std::to_string(caller.nowMillis()));
}

// The grant times of the last hour, as kept in the caller's attribute.
std::vector<int64_t> RecentBonuses(ScriptCaller& caller) {
  std::vector<int64_t> times;
  const auto text = caller.stores().profiles.Attribute(caller.profileId(), EarningsScript::kBonusTimesAttribute);
  if (!text) return times;
  // The times are stored in the same semicolon form as id lists. Pieces that are not numbers are
  // skipped, and times an hour old or older drop out.
  for (const std::string& piece : FollowScripts::SplitIds(*text)) {
    try {
      const int64_t at = std::stoll(piece);
      if (caller.nowMillis() - at < EarningsScript::kCycleMs) times.push_back(at);
    } catch (const std::exception&) {
    }
  }
  return times;
}

void Bonus(ScriptCaller& caller, const Amounts& asked) {
  const int given = (asked.cash > 0) + (asked.diamonds > 0) + (asked.xp > 0);
  if (given != 1) Refuse("A bonus grants exactly one amount");
  const char* kind = asked.cash > 0 ? "cash" : (asked.diamonds > 0 ? "diamonds" : "xp");
  // Exactly one amount is above zero here and none is negative, so the largest is the one asked
  // for.
  const int64_t amount = std::max({asked.cash, asked.diamonds, asked.xp});
  const auto& table = caller.options().bonusAmounts;
  auto sizes = table.find(kind);
  if (sizes == table.end() || sizes->second.count(amount) == 0)
    Refuse("No bonus of " + std::to_string(amount) + " " + kind);
  // The limit covers a sliding hour, not a clock hour: with a limit of 2 and grants at 10:05 and
  // 10:40, the next one is possible from 11:05.
  std::vector<int64_t> times = RecentBonuses(caller);
  if (static_cast<int64_t>(times.size()) >= caller.options().bonusesPerHour)
    throw ServiceError(ReasonCodes::kTooSoon, "No more bonuses this hour");
  times.push_back(caller.nowMillis());
  std::string text;
  for (int64_t at : times) text += std::to_string(at) + ";";
  caller.stores().profiles.SetAttribute(caller.profileId(), EarningsScript::kBonusTimesAttribute, text);
}

}  // namespace

ScriptReply EarningsScript::Run(ScriptCaller& caller, const engine::Json& params) {
  const RequestParams p(params);
  const Amounts asked{p.OptionalInteger("cash", 0, kMaxGrant, 0), p.OptionalInteger("diamonds", 0, kMaxGrant, 0),
                      p.OptionalInteger("xp", 0, kMaxGrant, 0)};
  if (p.Has("rideDataId"))
    Claim(caller, p.Id("rideDataId"), asked);
  else
    Bonus(caller, asked);

  ProfileStore& profiles = caller.stores().profiles;
  const std::string& me = caller.profileId();
  if (asked.cash > 0) profiles.Award(me, "cash", asked.cash);
  if (asked.diamonds > 0) profiles.Award(me, "diamonds", asked.diamonds);
  if (asked.xp > 0) profiles.AddExperience(me, asked.xp);
  // Read after the grants, so that the answer shows the new points, level and balances.
  const ProfileRecord profile = profiles.Get(me);
  engine::Json currency = engine::Json::object();
  for (const auto& [name, balance] : profiles.Balances(me)) currency[name] = engine::Json{{"balance", balance}};
  engine::Json response = engine::Json::object();
  response["experiencePoints"] = profile.experiencePoints;
  response["experienceLevel"] = profile.experienceLevel;
  response["currency"] = std::move(currency);
  return ScriptReply::Success(std::move(response));
}

}  // namespace services::backend
