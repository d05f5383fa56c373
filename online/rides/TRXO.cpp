// The rides service's sign-in gate and its account operations.

#include "online/rides/TRXO.h"

#include "engine/core/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "online/cloud/AccountEmailPassword.h"
#include "online/cloud/CloudJson.h"
#include "online/cloud/ztCloud.h"
#include "online/rides/CloudFailure.h"
#include "online/rides/TRXOErrors.h"
#include "online/rides/TRXOReplies.h"
#include "online/rides/TRXOState.h"
#include "services/device/Connectivity.h"

namespace TRX::Online {

using ZT::Cloud::API::AccountEmailPassword;
using ZT::Cloud::API::CloudJson;
using ZT::Cloud::API::CloudResult;
using ZT::Cloud::API::CloudResultXPLevels;
using ZT::Cloud::API::ztCloud;

namespace {

// A balance of the reply when it holds a number there; otherwise the value stays.
void ReadBalance(const engine::Json* value, engine::MaskedInt& field) {
  if (value == nullptr || !value->is_number()) return;
  field = CloudJson::Int32(value);
}

// The balances of an authentication reply (sign-in or restore).
void ReadBalances(const engine::Json& reply, TRXOState& s) {
  // Cash and diamonds sit under "currency", each with its own "balance", while the experience
  // values are direct members of the data. A reply with only a cash balance of 50 and an
  // experienceLevel of 3 sets those two and leaves diamonds and experience as they were.
  const engine::Json* data = CloudJson::Data(reply);
  const engine::Json* currency = CloudJson::Member(data, "currency");
  ReadBalance(CloudJson::Member(CloudJson::Member(currency, "diamonds"), "balance"), s._diamondAmount);
  ReadBalance(CloudJson::Member(CloudJson::Member(currency, "cash"), "balance"), s._cashAmount);
  ReadBalance(CloudJson::Member(data, "experiencePoints"), s._xp);
  ReadBalance(CloudJson::Member(data, "experienceLevel"), s._xpLevel);
}

void StoreParkName(const engine::Json& reply) {
  const std::string name = CloudJson::Text(CloudJson::Member(CloudJson::Data(reply), "playerName"));
  engine::PlayerPrefs::SetString(TRXO::kParkNameKey, name);
  engine::PlayerPrefs::Save();
}

}  // namespace

// ---- The gate ----

bool TRXO::IsOffline() { return !services::Connectivity::IsOnline(); }

// Checks the session, then the connection, then the level table, and starts only what is missing.
// When all three are there, the callback runs before SignIn returns, so callers must have their
// own state ready before calling.
void TRXO::SignIn(Done succeeded, Failed failed) {
  if (!ztCloud::IsAuthenticated()) {
    ztCloud::Authenticate(
        [succeeded](const CloudResult& result) {
          // The account is loaded before the level table is requested, so the balances and park
          // name are in place when the caller's callback runs.
          LoadAccount(result.jsonData.value_or(""));
          ReadLevelTable(succeeded);
        },
        AsCloudFailure(failed));
    return;
  }
  if (IsOffline()) {
    if (failed) failed(TRXO_ERROR(TRXOErrors::kNoInternet, TRXOErrors::kNoInternetText));
    return;
  }
  // The table can be missing despite a session, because a failed read does not fail the sign-in;
  // this is where it is asked for again.
  if (!State()._xpLevelMeta) {
    ReadLevelTable(succeeded);
    return;
  }
  if (succeeded) succeeded();
}

void TRXO::LoadAccount(const std::string& authenticationReply) {
  auto reply = CloudJson::Parse(authenticationReply);
  // An unreadable reply leaves the held account as it was, and SignIn still goes on to the level
  // table.
  if (!reply) return;
  ReadBalances(*reply, State());
  StoreParkName(*reply);
  UpdateVCTracking();
}

// Shares one request among overlapping callers: a second call made while the first is in flight
// only joins the waiters, and the one answer runs both callbacks.
void TRXO::ReadLevelTable(Done then) {
  TRXOState& s = State();
  s.levelTableWaiters.push_back(std::move(then));
  if (s.levelTableInFlight) return;
  s.levelTableInFlight = true;
  auto finish = [] {
    TRXOState& state = State();
    std::vector<Done> waiters;
    // The list is emptied and the flag cleared before any waiter runs, because a waiter may call
    // SignIn and come back here. Otherwise it would grow the vector being looped over, or queue
    // behind a request that has already ended.
    waiters.swap(state.levelTableWaiters);
    state.levelTableInFlight = false;
    for (const Done& waiter : waiters)
      if (waiter) waiter();
  };
  ztCloud::GetXpLevelsMetaData(
      [finish](const CloudResultXPLevels& table) {
        State()._xpLevelMeta = table;
        // A failure releases the waiters as well. The table stays unset, so the next SignIn tries
        // again.
        finish();
      },
      [finish](const CloudResult&) { finish(); });
}

// ---- Account ----

std::string TRXO::GetParkName() { return engine::PlayerPrefs::GetString(kParkNameKey, ""); }

std::string TRXO::GetCachedLinkedEmailAccount() { return engine::PlayerPrefs::GetString(kSecuredEmailKey, ""); }

// Does not pass the gate itself, so the caller signs in first where that is needed. The stored
// name changes only after the server has accepted the new one.
void TRXO::UpdateParkName(const std::string& parkName, Done succeeded, Failed failed) {
  ztCloud::UpdateUserName(
      parkName,
      [parkName, succeeded](const CloudResult&) {
        engine::PlayerPrefs::SetString(kParkNameKey, parkName);
        engine::PlayerPrefs::Save();
        if (succeeded) succeeded();
      },
      AsCloudFailure(failed));
}

void TRXO::LinkEmailAccount(const std::string& email, const std::string& password, Done succeeded, Failed failed) {
  // The password travels in the identity object only, which wipes it once sent.
  auto account = std::make_shared<AccountEmailPassword>();
  account->SetCredentials(email, password);
  // The lambda shares ownership of the identity, which keeps it alive while the sign-in is
  // pending. The email is remembered only once the link has succeeded.
  SignIn(
      [account, email, succeeded, failed] {
        ztCloud::LinkAccount(
            account,
            [email, succeeded](const CloudResult&) {
              engine::PlayerPrefs::SetString(kSecuredEmailKey, email);
              engine::PlayerPrefs::Save();
              if (succeeded) succeeded();
            },
            AsCloudFailure(failed));
      },
      failed);
}

void TRXO::RestoreEmailAccount(const std::string& email, const std::string& password, Done succeeded, Failed failed) {
  auto account = std::make_shared<AccountEmailPassword>();
  account->SetCredentials(email, password);
  auto restore = [account, email, succeeded, failed] {
    ztCloud::RestoreAccount(
        account,
        [email, succeeded](const CloudResult& result) {
          engine::PlayerPrefs::SetString(kSecuredEmailKey, email);
          engine::PlayerPrefs::Save();
          // Must come before StoreParkName, since it blanks the stored name. It runs even if the
          // reply does not parse; the name then stays empty and the balances keep their values.
          ClearCache();
          auto reply = CloudJson::Parse(result.jsonData.value_or(""));
          if (reply) ReadBalances(*reply, State());
          UpdateVCTracking();
          if (reply) StoreParkName(*reply);
          if (succeeded) succeeded();
        },
        AsCloudFailure(failed));
  };
  // Without a live session the screen may have sat idle past the session's end: sign in
  // through the gate first, so the balances held match the session's profile.
  if (ztCloud::IsAuthenticated()) {
    restore();
    return;
  }
  SignIn(restore, failed);
}

void TRXO::ResetPasswordEmailAccount(const std::string& email, Done succeeded, Failed failed) {
  auto reset = [email, succeeded, failed] {
    AccountEmailPassword account;
    account.ResetPassword(
        email,
        [succeeded] {
          if (succeeded) succeeded();
        },
        AsCloudFailure(failed));
  };
  // A live session needs no sign-in, and an empty address goes straight to ResetPassword without
  // starting one.
  if (ztCloud::IsAuthenticated() || email.empty()) {
    reset();
    return;
  }
  SignIn(reset, failed);
}

// Drops what belongs to the previous profile. Balances are not reset here; RestoreEmailAccount
// overwrites them from its reply. The level table is kept.
void TRXO::ClearCache() {
  TRXOState& s = State();
  // The licences are read again on their next use, like the other lists: an empty map here
  // would read as "holds nothing" and be written back over the restored profile's licences.
  s._licenses.reset();
  s._following.reset();
  s._favsCache.reset();
  engine::PlayerPrefs::SetString(kParkNameKey, "");
}

}  // namespace TRX::Online
