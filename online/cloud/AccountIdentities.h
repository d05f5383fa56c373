#pragma once
// The identities of the signed-in profile.

#include <string>
#include <vector>

namespace ZT::Cloud::API {

struct AccountIdentities {
  std::string profileId;
  std::string deviceAnonymousId;
  std::string email;
  std::vector<std::string> accountServices;  // identity type names, in the backend's order
};

}  // namespace ZT::Cloud::API
