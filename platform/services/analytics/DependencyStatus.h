#pragma once
// The answer of the analytics platform's dependency check.

#include <optional>
#include <string>

namespace services {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};

// The status's name, e.g. "UnavailableMissing".
std::string DependencyStatusName(DependencyStatus status);
std::optional<DependencyStatus> ParseDependencyStatus(const std::string& name);

}  // namespace services
