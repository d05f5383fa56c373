#pragma once
// Signing in: "authenticateAnonymous" and "authenticateEmailPassword". Both open a new session
// for the client (ending the one it sent, if any) and answer the authentication reply:
//   {"profileId","playerName","server_time","experiencePoints","experienceLevel",
//    "currency":{"cash":{"balance":n},"diamonds":{"balance":m}},"newUser":"true"|"false",
//    "authenticationType","sessionId"}

#include <cstdint>
#include <string>

#include "engine/core/Json.h"

namespace services::backend {

class OperationTable;
struct RequestContext;

class AuthenticationOperations {
 public:
  static void Register(OperationTable& table);

  // The reply for a profile that has just signed in.
  static engine::Json Reply(RequestContext& ctx, const std::string& profileId, const std::string& sessionId,
                            const std::string& authenticationType, bool newUser);

 private:
  static engine::Json Anonymous(RequestContext& ctx);
  static engine::Json EmailPassword(RequestContext& ctx);
  // provedAt: when the e-mail credential was proved (now for an e-mail sign-in), else 0.
  static std::string OpenSession(RequestContext& ctx, const std::string& profileId, const std::string& anonymousId,
                                 int64_t provedAt);
};

}  // namespace services::backend
