/*
 * Slows down and then locks password tries, using streaks of failures kept in the limit store. The
 * constructor settles which subjects count, RequireTryAllowed tests them before the password is
 * checked, and Wrong or Right updates them afterwards. A refusal for one subject is enough to stop
 * the try.
 */
#include "services/backend/PasswordGuard.h"

#include <algorithm>

#include "services/backend/BackendOptions.h"
#include "services/backend/ReasonCodes.h"
#include "services/backend/RequestContext.h"
#include "services/backend/ServiceError.h"

namespace services::backend {

namespace {

constexpr const char* kIdentity = "identity";
constexpr const char* kDevice = "device";

// Rounds up, so 1 ms left reads "1 s" and not "0 s", and 1500 ms reads "2 s".
std::string Seconds(int64_t ms) { return std::to_string((ms + 999) / 1000) + " s"; }

}  // namespace

PasswordGuard::PasswordGuard(RequestContext& ctx, const std::string& identityKey) : ctx_(ctx) {
  // The identity must stay first: Right takes it from the front.
  subjects_.push_back({kIdentity, identityKey});
  if (ctx.session && !ctx.session->anonymousId.empty()) subjects_.push_back({kDevice, ctx.session->anonymousId});
}

void PasswordGuard::RequireTryAllowed() const {
  const BackendOptions& o = ctx_.options;
  const int64_t lockMs = o.passwordLockSeconds * 1000;
  for (const Subject& subject : subjects_) {
    const auto streak = ctx_.stores.limits.Streak(subject.scope, subject.key);
    // A streak ends a lock's length after its last wrong password.
    if (!streak || ctx_.now - streak->lastFailure >= lockMs) continue;
    // This compares pointers, not text; it works because the constructor stores these same
    // constants.
    const char* who = subject.scope == kIdentity ? "this address" : "this device";
    if (streak->failures >= o.passwordLockFailures)
      throw ServiceError(ReasonCodes::kSignInLocked, std::string("Too many wrong passwords for ") + who +
                                                         "; locked, try again in " +
                                                         Seconds(streak->lastFailure + lockMs - ctx_.now));
    if (streak->failures < o.passwordFreeFailures) continue;
    // With 3 free failures and a delay of 5 s, the third failure costs 5 s, the fourth 10 s and
    // the fifth 20 s, up to the lock's length. The cap of 30 bounds the shift.
    const int64_t doublings = std::min<int64_t>(streak->failures - o.passwordFreeFailures, 30);
    const int64_t waitMs = std::min(lockMs, (o.passwordDelaySeconds * 1000) << doublings);
    if (ctx_.now - streak->lastFailure < waitMs)
      throw ServiceError(ReasonCodes::kSignInDelayed, std::string("Wrong passwords for ") + who + "; try again in " +
                                                          Seconds(streak->lastFailure + waitMs - ctx_.now));
  }
}

void PasswordGuard::Wrong(int code, const std::string& message) const {
  const int64_t lockMs = ctx_.options.passwordLockSeconds * 1000;
  for (const Subject& subject : subjects_) {
    auto streak = ctx_.stores.limits.Streak(subject.scope, subject.key);
    FailureStreak next{1, ctx_.now};
    // The same window as in RequireTryAllowed: after a full lock's length without a failure, the
    // count restarts at 1.
    if (streak && ctx_.now - streak->lastFailure < lockMs) next.failures = streak->failures + 1;
    ctx_.stores.limits.SetStreak(subject.scope, subject.key, next);
  }
  throw ServiceError::Keeping(code, message);
}

// The device's streak stays, so a correct password for one address does not clear the device's
// failures on others.
void PasswordGuard::Right() const { ctx_.stores.limits.EndStreak(kIdentity, subjects_.front().key); }

}  // namespace services::backend
