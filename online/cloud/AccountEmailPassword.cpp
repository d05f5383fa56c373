/*
 * Carries out the requests of the e-mail identity, reporting a failed precondition through the
 * caller's failed callback before anything is sent. SetCredentials must come first, and again
 * before another attempt, because LinkAccount and AuthenticateInCloud use up the stored password.
 * RemoveAccount needs only the address, while ResetPassword brings its own and stores it. The
 * completion handlers capture the caller's callbacks and not this object, so they do not depend on
 * its lifetime.
 */
#include "online/cloud/AccountEmailPassword.h"

#include "online/cloud/CloudRequest.h"
#include "online/cloud/ztCloud.h"
#include "services/backend/BackendClient.h"
#include "services/backend/Secret.h"

namespace ZT::Cloud::API {

namespace {

constexpr const char* kRequiresAuthentication = "Requires Authentication";

// Answers through failed itself, so a caller that gets false only has to return.
bool RequireSession(const CloudCallback& failed) {
  if (ztCloud::IsAuthenticated()) return true;
  if (failed) failed(CloudRequest::ClientFailure(kRequiresAuthentication));
  return false;
}

CloudResult Success(const std::string& reply) { return CloudResult(reply, std::nullopt, 0); }

}  // namespace

AccountEmailPassword::~AccountEmailPassword() { services::backend::Secret::Wipe(_password); }

void AccountEmailPassword::SetCredentials(const std::string& email, const std::string& password) {
  _email = email;
  // Cleared before the assignment, because assigning a longer text may release the old buffer with
  // the previous password still in it.
  services::backend::Secret::Wipe(_password);
  _password = password;
}

void AccountEmailPassword::LinkAccount(CloudCallback succeeded, CloudCallback failed) {
  // The session check comes before the password is touched, so a call refused here keeps the
  // credentials for another try.
  if (!RequireSession(failed)) return;
  engine::Json params = engine::Json::object();
  params["email"] = _email;
  params["password"] = _password;
  // The parameters hold their own copy by now, so clearing the member does not affect the request.
  services::backend::Secret::Wipe(_password);
  CloudRequest::Send(
      "attachEmailIdentity", std::move(params),
      [succeeded](const std::string& text, const engine::Json&) {
        if (succeeded) succeeded(Success(text));
      },
      std::move(failed), false);
}

void AccountEmailPassword::RemoveAccount(CloudCallback succeeded, CloudCallback failed) {
  if (!RequireSession(failed)) return;
  engine::Json params = engine::Json::object();
  params["email"] = _email;
  params["continueAsAnonymous"] = true;
  CloudRequest::Send(
      "detachEmailIdentity", std::move(params),
      [succeeded](const std::string& text, const engine::Json&) {
        if (succeeded) succeeded(Success(text));
      },
      std::move(failed), false);
}

void AccountEmailPassword::AuthenticateInCloud(CloudCallback succeeded, CloudCallback failed) {
  if (!RequireSession(failed)) return;
  ztCloud::Client().AuthenticateEmailPassword(
      _email, std::move(_password), false,
      [succeeded](const std::string& reply) {
        if (succeeded) succeeded(Success(reply));
      },
      [failed](int, int reasonCode, const std::string& errorJson) {
        if (failed) failed(CloudRequest::BackendFailure(reasonCode, errorJson));
      });
  // A moved-from string has unspecified content, so the move alone does not promise that the
  // member is empty.
  services::backend::Secret::Wipe(_password);
}

void AccountEmailPassword::ResetPassword(const std::string& email, std::function<void()> succeeded,
                                         CloudCallback failed) {
  if (email.empty()) {
    if (failed) failed(CloudRequest::ClientFailure("Must have a email string"));
    return;
  }
  _email = email;
  // Holds copies because it may run after this call has returned, once the sign-in completes. Its
  // copy of failed also stays usable when the original is moved into Authenticate below.
  auto send = [email, succeeded, failed] {
    CloudRequest::Send(
        "resetEmailPassword", engine::Json{{"email", email}},
        [succeeded](const std::string&, const engine::Json&) {
          if (succeeded) succeeded();
        },
        failed, false);
  };
  if (ztCloud::IsAuthenticated()) {
    send();
    return;
  }
  // No live session (say the account screen sat idle): sign in first.
  ztCloud::Authenticate([send](const CloudResult&) { send(); }, std::move(failed));
}

}  // namespace ZT::Cloud::API
