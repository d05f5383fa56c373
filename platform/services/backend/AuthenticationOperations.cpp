#include "services/backend/AuthenticationOperations.h"

#include "services/backend/BackendOptions.h"
#include "services/backend/OperationTable.h"
#include "services/backend/OutboxStore.h"
#include "services/backend/PasswordGuard.h"
#include "services/backend/PasswordHasher.h"
#include "services/backend/ReasonCodes.h"
#include "services/backend/RequestContext.h"
#include "services/backend/Secret.h"
#include "services/backend/ServiceError.h"

namespace services::backend {

void AuthenticationOperations::Register(OperationTable& table) {
  table.Add("authenticateAnonymous", OperationTable::Access::Open, &AuthenticationOperations::Anonymous);
  table.Add("authenticateEmailPassword", OperationTable::Access::Open, &AuthenticationOperations::EmailPassword);
}

engine::Json AuthenticationOperations::Reply(RequestContext& ctx, const std::string& profileId,
                                             const std::string& sessionId, const std::string& authenticationType,
                                             bool newUser) {
  const ProfileRecord profile = ctx.stores.profiles.Get(profileId);
  engine::Json currency = engine::Json::object();
  for (const auto& [name, balance] : ctx.stores.profiles.Balances(profileId))
    currency[name] = engine::Json{{"balance", balance}};
  engine::Json data = engine::Json::object();
  data["profileId"] = profile.profileId;
  data["playerName"] = profile.playerName;
  data["server_time"] = ctx.now;
  data["experiencePoints"] = profile.experiencePoints;
  data["experienceLevel"] = profile.experienceLevel;
  data["currency"] = currency;
  data["newUser"] = newUser ? "true" : "false";
  data["authenticationType"] = authenticationType;
  data["sessionId"] = sessionId;
  return data;
}

std::string AuthenticationOperations::OpenSession(RequestContext& ctx, const std::string& profileId,
                                                  const std::string& anonymousId, int64_t provedAt) {
  // One session per client: the one it signed in with before ends.
  if (ctx.session) ctx.stores.sessions.End(ctx.session->sessionId);
  return ctx.stores.sessions.Create(profileId, anonymousId, ctx.now, provedAt);
}

// {anonymousId, profileId, forceCreate}
// Enters the named profile when the device id already belongs to it, or when the client's own
// live session is that profile's and was made by its e-mail sign-in a short while ago (the
// second step of restoring an account on a new device; the device id then moves to the
// restored profile). A live session alone, without that fresh proof, is refused
// (kProofTooOld): a stolen session must not become a lasting login through a new device id.
// Otherwise the device id's own profile, and failing that a new one. Naming someone else's
// profile id alone never enters it.
engine::Json AuthenticationOperations::Anonymous(RequestContext& ctx) {
  const std::string anonymousId = ctx.params.Id("anonymousId");
  const std::string named =
      ctx.params.Has("profileId") ? ctx.params.Text("profileId", RequestParams::kMaxIdBytes, true) : "";
  const bool forceCreate = ctx.params.Boolean("forceCreate", true);
  auto& identities = ctx.stores.identities;

  const auto device = identities.Find(IdentityStore::kAnonymous, anonymousId);
  std::string target;
  if (!named.empty() && ctx.stores.profiles.Exists(named) && device && device->profileId == named) {
    target = named;
  } else if (!named.empty() && ctx.session && ctx.session->profileId == named && ctx.stores.profiles.Exists(named)) {
    const int64_t proofMs = ctx.options.deviceAttachProofSeconds * 1000;
    if (ctx.session->provedAt <= 0 || ctx.now - ctx.session->provedAt > proofMs)
      throw ServiceError(ReasonCodes::kProofTooOld,
                         "Moving this device to the profile needs its e-mail sign-in within the last " +
                             std::to_string(ctx.options.deviceAttachProofSeconds) + " s");
    target = named;
  } else if (device) {
    target = device->profileId;
  }

  bool newUser = false;
  if (target.empty()) {
    if (!forceCreate) throw ServiceError(ReasonCodes::kProfileNotFound, "No profile for this device");
    target = ctx.stores.profiles.Create("", ctx.now);
    newUser = true;
  }
  if (!device || device->profileId != target)
    identities.Attach(IdentityStore::kAnonymous, anonymousId, anonymousId, target, "");
  const std::string session = OpenSession(ctx, target, anonymousId, 0);
  return Reply(ctx, target, session, IdentityStore::kAnonymous, newUser);
}

// {email, password, forceCreate}
engine::Json AuthenticationOperations::EmailPassword(RequestContext& ctx) {
  const std::string email = ctx.params.Email("email");
  std::string password = ctx.params.Password("password", 1, static_cast<size_t>(ctx.options.maxPasswordLength));
  const bool forceCreate = ctx.params.Boolean("forceCreate", false);
  const std::string key = IdentityStore::NormalizeEmail(email);

  struct Wiper {
    std::string& text;
    ~Wiper() { Secret::Wipe(text); }
  } wipe{password};

  const PasswordGuard guard(ctx, key);
  guard.RequireTryAllowed();
  const auto identity = ctx.stores.identities.Find(IdentityStore::kEmail, key);
  std::string target;
  bool newUser = false;
  if (identity) {
    if (!PasswordHasher::Verify(password, identity->secret))
      guard.Wrong(ReasonCodes::kTokenDoesNotMatchUser, "Incorrect password");
    guard.Right();
    target = identity->profileId;
  } else {
    // A miss costs as much as a wrong password, so timing does not tell which addresses exist;
    // it counts as one too, so that guessing addresses is limited alike.
    std::string decoy = PasswordHasher::Hash(password, ctx.options.passwordIterations);
    Secret::Wipe(decoy);
    if (!forceCreate) guard.Wrong(ReasonCodes::kEmailNotFound, "No profile has this e-mail address");
    if (password.size() < static_cast<size_t>(ctx.options.minPasswordLength))
      RequestParams::Fail("password must be at least " + std::to_string(ctx.options.minPasswordLength) +
                          " characters long");
    target = ctx.stores.profiles.Create("", ctx.now);
    ctx.stores.identities.Attach(IdentityStore::kEmail, key, email, target,
                                 PasswordHasher::Hash(password, ctx.options.passwordIterations));
    ctx.stores.outbox.Add(OutboxStore::kVerification, email, target, ctx.session ? ctx.session->profileId : target,
                          ctx.now);
    newUser = true;
  }
  const std::string session = OpenSession(ctx, target, "", ctx.now);
  return Reply(ctx, target, session, IdentityStore::kEmail, newUser);
}

}  // namespace services::backend
