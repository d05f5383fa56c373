#pragma once
// E-mail identities of the caller's profile: "attachEmailIdentity" (with a verification mail),
// "detachEmailIdentity", "resetEmailPassword" (a reset mail) and "getIdentities".

namespace services::backend {

class OperationTable;

class IdentityOperations {
 public:
  static void Register(OperationTable& table);
};

}  // namespace services::backend
