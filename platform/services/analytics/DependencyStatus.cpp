/*
 * Maps statuses to names and back through one table, so a name given out by the first function is
 * understood by the second.
 */
#include "services/analytics/DependencyStatus.h"

#include <array>
#include <utility>

namespace services {

namespace {
// The size must match the rows: a spare slot would hold a null name, which the string comparison
// below cannot take.
constexpr std::array<std::pair<DependencyStatus, const char*>, 8> kNames{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};
}  // namespace

std::string DependencyStatusName(DependencyStatus status) {
  for (const auto& [s, name] : kNames)
    if (s == status) return name;
  return "UnavailableOther";
}

std::optional<DependencyStatus> ParseDependencyStatus(const std::string& name) {
  for (const auto& [s, n] : kNames)
    if (name == n) return s;
  // The match is exact, so "available" gives nothing.
  return std::nullopt;
}

}  // namespace services
