/*
 * Handles the two requests that raise counters, one set shared by the whole app and one kept per
 * profile. Both handlers run the same loop, IncrementAll, and differ only in the table of allowed
 * steps and in the store call they pass to it. The loop checks a name and its amount, applies the
 * step and collects the new value for the answer. Register ties the handlers to their operation
 * names, both with session access.
 */
#include "services/backend/StatisticOperations.h"

#include <functional>
#include <map>
#include <set>

#include "services/backend/BackendOptions.h"
#include "services/backend/OperationTable.h"
#include "services/backend/ReasonCodes.h"
#include "services/backend/RequestContext.h"
#include "services/backend/ServiceError.h"

namespace services::backend {

namespace {

using Access = OperationTable::Access;

// Shared counters move only by the amounts the app's rules use: a statistic the table does not
// name, or an amount it does not allow, refuses the whole request.
engine::Json IncrementAll(RequestContext& ctx, const std::map<std::string, std::set<int64_t>>& allowed,
                          const std::function<int64_t(const std::string&, int64_t)>& increment) {
  const engine::Json& statistics = ctx.params.Object("statistics", RequestParams::kMaxTextBytes);
  // An empty object is refused as well as one with more than 32 names.
  if (statistics.empty() || statistics.size() > StatisticOperations::kMaxPerRequest)
    RequestParams::Fail("statistics must name 1 to " + std::to_string(StatisticOperations::kMaxPerRequest) +
                        " statistics");
  engine::Json values = engine::Json::object();
  for (const auto& [name, by] : statistics.items()) {
    if (name.empty() || !RequestParams::IsCleanText(name, RequestParams::kMaxNameBytes))
      RequestParams::Fail("statistic names are 1 to 64 bytes of text");
    // An unsigned value above INT64_MAX is caught here because reading it as int64_t would wrap:
    // 9223372036854775808 would turn into a negative step.
    if (!by.is_number_integer() || (by.is_number_unsigned() && by.get<uint64_t>() > INT64_MAX))
      RequestParams::Fail("statistics." + name + " must be a whole number");
    auto rule = allowed.find(name);
    if (rule == allowed.end())
      throw ServiceError(ReasonCodes::kStatisticRefused, "The statistic \"" + name + "\" is not kept");
    // With allowed steps {1, 5}, an amount of 5 passes while 2 or -1 is refused.
    if (rule->second.count(by.get<int64_t>()) == 0)
      throw ServiceError(ReasonCodes::kStatisticRefused,
                         "The statistic \"" + name + "\" does not move by " + std::to_string(by.get<int64_t>()));
    // Each step is applied before the next name is checked. If the third name is refused, two
    // counters have already moved, and this function does not move them back; refusing the request
    // as a whole needs the surrounding transaction to be rolled back on the ServiceError.
    values[name] = increment(name, by.get<int64_t>());
  }
  return engine::Json{{"statistics", values}};
}

engine::Json Global(RequestContext& ctx) {
  return IncrementAll(ctx, ctx.options.globalStatisticSteps, [&ctx](const std::string& name, int64_t by) {
    return ctx.stores.statistics.IncrementGlobal(name, by);
  });
}

engine::Json User(RequestContext& ctx) {
  return IncrementAll(ctx, ctx.options.userStatisticSteps, [&ctx](const std::string& name, int64_t by) {
    // The profile comes from the context, while the request's statistics carry only names and
    // amounts.
    return ctx.stores.statistics.IncrementUser(ctx.profileId(), name, by);
  });
}

}  // namespace

void StatisticOperations::Register(OperationTable& table) {
  table.Add("incrementGlobalStats", Access::Session, Global);
  table.Add("incrementUserStats", Access::Session, User);
}

}  // namespace services::backend
