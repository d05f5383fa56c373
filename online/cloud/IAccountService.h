#pragma once
// One kind of identity of the backend profile.

#include <string>

#include "online/cloud/CloudResult.h"

namespace ZT::Cloud::API {

class IAccountService {
 public:
  virtual ~IAccountService() = default;
  // The identity type.
  virtual std::string GetServiceId() = 0;
  // Attaches this identity to the signed-in profile.
  virtual void LinkAccount(CloudCallback succeeded, CloudCallback failed) = 0;
  // Detaches it again.
  virtual void RemoveAccount(CloudCallback succeeded, CloudCallback failed) = 0;
  // Signs in with this identity.
  virtual void AuthenticateInCloud(CloudCallback succeeded, CloudCallback failed) = 0;
};

}  // namespace ZT::Cloud::API
