#pragma once
// Reason codes the app compares. The backend's two codes keep the hosted service's numbers
// (their values live with the service's other codes in services/backend/ReasonCodes.h); the
// client itself fails with CLIENT_ERROR ("Requires Authentication", "Must have a email string",
// a reply it cannot read). Other backend codes are passed through as they come.

#include <cstdint>

#include "services/backend/ReasonCodes.h"

namespace ZT::Cloud::API {

class CloudErrorCodes {
 public:
  // Linking an e-mail address that belongs to another profile.
  static constexpr int32_t MERGE_PROFILES = services::backend::ReasonCodes::kMergeProfiles;
  // The password does not match the address (linking or signing in).
  static constexpr int32_t TOKEN_DOES_NOT_MATCH_USER = services::backend::ReasonCodes::kTokenDoesNotMatchUser;
  // Failures the client makes itself.
  static constexpr int32_t CLIENT_ERROR = 1000000;
};

}  // namespace ZT::Cloud::API
