#pragma once
// A user as user look-ups and searches give it.

#include <optional>
#include <string>

namespace ZT::Cloud::API {

struct CloudUserInfo {
  std::string profileId;
  std::string profileName;
  std::optional<std::string> playerSummaryData;  // never filled by this client
};

}  // namespace ZT::Cloud::API
