/*
 * Handles the requests by which a signed-in profile adds, drops and lists its sign-in identities
 * or asks for a password reset. Each handler reads its parameters first, then checks the identity
 * store, and writes only after the checks have passed, reporting refusals by throwing
 * ServiceError. Addresses are looked up in normalized form, while mails go to the address as it
 * was typed. Register ties the handlers to their operation names.
 */
#include "services/backend/IdentityOperations.h"

#include <set>

#include "services/backend/BackendOptions.h"
#include "services/backend/OperationTable.h"
#include "services/backend/PasswordGuard.h"
#include "services/backend/PasswordHasher.h"
#include "services/backend/ReasonCodes.h"
#include "services/backend/RequestContext.h"
#include "services/backend/Secret.h"
#include "services/backend/ServiceError.h"

namespace services::backend {

namespace {

using Access = OperationTable::Access;

// {email, password}
engine::Json Attach(RequestContext& ctx) {
  const std::string email = ctx.params.Email("email");
  std::string password = ctx.params.Password("password", static_cast<size_t>(ctx.options.minPasswordLength),
                                             static_cast<size_t>(ctx.options.maxPasswordLength));
  // Overwrites the plain password on each way out, the throws included. It is declared after the
  // string it refers to, so it is destroyed first, while that string still exists.
  struct Wiper {
    std::string& text;
    ~Wiper() { Secret::Wipe(text); }
  } wipe{password};
  const std::string key = IdentityStore::NormalizeEmail(email);
  const std::string& me = ctx.profileId();

  if (const auto taken = ctx.stores.identities.Find(IdentityStore::kEmail, key)) {
    if (taken->profileId == me)
      throw ServiceError(ReasonCodes::kIdentityExists, "This address is already attached to the profile");
    // The answer tells whether the password is right: the wrong-password limits hold here too.
    const PasswordGuard guard(ctx, key);
    // The limit is asked before the slow hash is computed, and the outcome is reported to the
    // guard afterwards. The code below relies on Wrong not returning, because it goes on as if the
    // password were right.
    guard.RequireTryAllowed();
    if (!PasswordHasher::Verify(password, taken->secret))
      guard.Wrong(ReasonCodes::kTokenDoesNotMatchUser, "Incorrect password");
    guard.Right();
    throw ServiceError::Keeping(ReasonCodes::kMergeProfiles, "This address belongs to another profile");
  }
  // One address per profile: a second one is refused even when nobody holds it. The new password
  // is hashed only after this, so a refused request does not pay for the slow hash.
  if (ctx.stores.identities.HasType(me, IdentityStore::kEmail))
    throw ServiceError(ReasonCodes::kIdentityExists, "The profile already has an e-mail address");
  ctx.stores.identities.Attach(IdentityStore::kEmail, key, email, me,
                               PasswordHasher::Hash(password, ctx.options.passwordIterations));
  ctx.stores.outbox.Add(OutboxStore::kVerification, email, me, me, ctx.now);
  return engine::Json::object();
}

// {email, continueAsAnonymous}
engine::Json Detach(RequestContext& ctx) {
  const std::string key = IdentityStore::NormalizeEmail(ctx.params.Email("email"));
  const bool continueAsAnonymous = ctx.params.Boolean("continueAsAnonymous", false);
  const std::string& me = ctx.profileId();
  const auto identity = ctx.stores.identities.Find(IdentityStore::kEmail, key);
  // An unknown address and one held by another profile get the same error.
  if (!identity || identity->profileId != me)
    throw ServiceError(ReasonCodes::kIdentityNotFound, "The profile has no such e-mail address");
  if (!continueAsAnonymous) {
    // Looks for a sign-in that would remain after the removal, skipping device ids and the address
    // being removed. A profile with one device id and this address has none, so it is refused
    // unless the caller passes continueAsAnonymous.
    bool otherSignIn = false;
    for (const auto& other : ctx.stores.identities.OfProfile(me))
      if (other.type != IdentityStore::kAnonymous && other.externalId != key) otherSignIn = true;
    if (!otherSignIn) throw ServiceError(ReasonCodes::kLastIdentity, "The profile would be left anonymous");
  }
  ctx.stores.identities.Detach(IdentityStore::kEmail, key);
  return engine::Json::object();
}

// {email}
engine::Json ResetPassword(RequestContext& ctx) {
  const std::string key = IdentityStore::NormalizeEmail(ctx.params.Email("email"));
  const auto identity = ctx.stores.identities.Find(IdentityStore::kEmail, key);
  if (!identity) throw ServiceError(ReasonCodes::kEmailNotFound, "No profile has this e-mail address");
  // The address need not belong to the caller: the mail is queued for the profile that holds it,
  // with the caller's profile id passed alongside.
  ctx.stores.outbox.Add(OutboxStore::kReset, identity->displayId, identity->profileId, ctx.profileId(), ctx.now);
  return engine::Json::object();
}

// {} -> {"identities":{"Anonymous":"<device id>","Email":"<address>"}}, types in attach order.
// A profile restored on several devices has several device ids: the caller's own is shown.
engine::Json Identities(RequestContext& ctx) {
  engine::Json identities = engine::Json::object();
  for (const auto& identity : ctx.stores.identities.OfProfile(ctx.profileId())) {
    const bool own = identity.type == IdentityStore::kAnonymous && identity.externalId == ctx.session->anonymousId;
    // The first identity of a type is kept unless a later one is the caller's own device id. With
    // device ids d1 and d2 attached in that order, a session on d2 first stores d1 and then
    // replaces it, while a session on d1 keeps d1.
    if (!identities.contains(identity.type) || own) identities[identity.type] = identity.displayId;
  }
  return engine::Json{{"identities", identities}};
}

}  // namespace

void IdentityOperations::Register(OperationTable& table) {
  table.Add("attachEmailIdentity", Access::Session, Attach);
  table.Add("detachEmailIdentity", Access::Session, Detach);
  table.Add("resetEmailPassword", Access::Session, ResetPassword);
  table.Add("getIdentities", Access::Session, Identities, OperationTable::Effect::ReadsOnly);
}

}  // namespace services::backend
