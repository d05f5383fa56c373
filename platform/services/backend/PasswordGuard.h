#pragma once
// The wrong-password limits of one request that checks a password (an e-mail sign-in, or
// attaching an address that another profile holds). Wrong passwords count per identity (the
// address, lower-cased) and per device (the device id of the session the request came with;
// a request without a live anonymous session counts for its identity only, since device ids
// are the client's own word). See BackendOptions for the delays and the lock.
//
//   PasswordGuard guard(ctx, addressKey);
//   guard.RequireTryAllowed();              // kSignInDelayed / kSignInLocked, nothing changed
//   if (!right) guard.Wrong(code, message); // counted, then refused with that code
//   guard.Right();                          // the identity's streak ends

#include <cstdint>
#include <string>
#include <vector>

namespace services::backend {

struct RequestContext;

class PasswordGuard {
 public:
  PasswordGuard(RequestContext& ctx, const std::string& identityKey);

  void RequireTryAllowed() const;
  // Counts the wrong password and throws ServiceError::Keeping(code, message), so that the
  // count stays while the request fails.
  [[noreturn]] void Wrong(int code, const std::string& message) const;
  void Right() const;

 private:
  struct Subject {
    const char* scope;
    std::string key;
  };

  RequestContext& ctx_;
  std::vector<Subject> subjects_;
};

}  // namespace services::backend
