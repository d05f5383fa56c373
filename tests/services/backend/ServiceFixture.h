#pragma once
// A backend service on a fresh store file with a clock the test moves, and helpers to sign in
// and call operations as a client would.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Json.h"
#include "services/backend/BackendOptions.h"
#include "services/backend/BackendService.h"
#include "services/backend/ServiceReply.h"
#include "support/TempDir.h"

namespace kivra::test {

struct SignedIn {
  std::string profileId;
  std::string sessionId;
  engine::Json reply;  // the authentication reply's data
};

class ServiceFixture : public ::testing::Test {
 protected:
  static constexpr int64_t kStart = 1'767'225'600'000;  // 2026-01-01 00:00:00 UTC

  ServiceFixture();
  // Reopens the service with changed options (same store file).
  void Reopen(const std::function<void(services::backend::BackendOptions&)>& change);

  services::backend::ServiceReply Call(const std::string& operation, const engine::Json& data,
                                       const std::string& sessionId = "");
  // The reply's data, failing the test when the call failed.
  engine::Json Ok(const std::string& operation, const engine::Json& data, const std::string& sessionId);
  // The reason code, failing the test when the call succeeded.
  int Refused(const std::string& operation, const engine::Json& data, const std::string& sessionId = "");
  SignedIn SignInAnonymous(const std::string& anonymousId, const std::string& profileId = "",
                           const std::string& sessionId = "");

  TempDir dir_{"kivra-backend"};
  int64_t now_ = kStart;
  services::backend::BackendOptions options_;
  services::backend::BackendService service_;
};

}  // namespace kivra::test
