#pragma once
// The e-mail and password identity. Linking, removing and signing in need a live session and
// fail at once with (CLIENT_ERROR, "Requires Authentication") otherwise. A password reset passes
// the sign-in first when no session is live. None of these requests stamps the session.
// The password is cleared as soon as its request is handed to the client, and never logged.

#include <functional>
#include <string>

#include "online/cloud/IAccountService.h"

namespace ZT::Cloud::API {

class AccountEmailPassword : public IAccountService {
 public:
  AccountEmailPassword() = default;
  ~AccountEmailPassword() override;
  AccountEmailPassword(const AccountEmailPassword&) = delete;
  AccountEmailPassword& operator=(const AccountEmailPassword&) = delete;

  void SetCredentials(const std::string& email, const std::string& password);

  std::string GetServiceId() override { return "email"; }
  void LinkAccount(CloudCallback succeeded, CloudCallback failed) override;
  void RemoveAccount(CloudCallback succeeded, CloudCallback failed) override;
  void AuthenticateInCloud(CloudCallback succeeded, CloudCallback failed) override;
  // Empty address: (CLIENT_ERROR, "Must have a email string") at once.
  void ResetPassword(const std::string& email, std::function<void()> succeeded, CloudCallback failed);

  const std::string& email() const { return _email; }
  bool hasPassword() const { return !_password.empty(); }

 private:
  std::string _email;
  std::string _password;
};

}  // namespace ZT::Cloud::API
