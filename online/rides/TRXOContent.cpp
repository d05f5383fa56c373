// The rides service's content: the built-in catalogue of packs and props, the user's licences
// (the user singleton "trxContentLicenses", read once per session and again after ClearCache),
// unlocking content with crowns, and cash offers.

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/resources/Asset.h"
#include "engine/resources/ResourceCache.h"
#include "framework/core/IAnalyticsService.h"
#include "framework/core/ZtApi.h"
#include "framework/settings/ztSettings.h"
#include "online/cloud/ztCloud.h"
#include "online/rides/CloudFailure.h"
#include "online/rides/TRXO.h"
#include "online/rides/TRXOErrors.h"
#include "online/rides/TRXOReplies.h"
#include "online/rides/TRXOState.h"

namespace TRX::Online {

using ZT::Cloud::API::CloudResult;
using ZT::Cloud::API::ScriptParameters;
using ZT::Cloud::API::ztCloud;

namespace {

// The read and the write share this name; were they to differ, a stored licence would not be found
// at the next load.
constexpr const char* kLicensesSingleton = "trxContentLicenses";

std::shared_ptr<TRXO_CONTENT_LICENSE> NewLicense(const std::string& id) {
  auto license = std::make_shared<TRXO_CONTENT_LICENSE>();
  license->licenseId = id;
  return license;
}

// Runs `then` once the licences are loaded, loading them first when they are none.
void WithLicenses(Done then, Failed failed) {
  // `then` may run before this returns or after the backend's reply. Either way the licences are
  // set by then, because RefreshContentLicenses stores the list before it reports success, so the
  // callers use State()._licenses without a check.
  if (State()._licenses) {
    then();
    return;
  }
  TRXO::RefreshContentLicenses(std::move(then), std::move(failed));
}

}  // namespace

const TRXO_CONTENT_DATABASE& TRXO::contentDB() {
  TRXOState& s = State();
  if (s._content) return *s._content;
  // Set before the resource is read, so a failed load leaves an empty catalogue that later calls
  // return without trying again.
  s._content = std::make_shared<TRXO_CONTENT_DATABASE>();
  const std::string name = ZT::Settings::API::ztSettings::GetVariable("contentDB", "contentDB");
  engine::TextAsset* text = engine::Resources::LoadText(name);
  std::string error;
  if (text == nullptr) {
    engine::Log::Error("The content catalogue '" + name + "' is not among the app's resources");
  } else if (!s._content->TryImportJson(text->text(), &error)) {
    engine::Log::Error("The content catalogue '" + name + "' does not read (" + error + ")");
    // Replaces whatever the failed import may have filled in, so callers see an empty catalogue
    // rather than a partial one.
    s._content = std::make_shared<TRXO_CONTENT_DATABASE>();
  }
  // Gives each prop the id of the pack that lists it, overwriting a value the prop may already
  // have. Empty pack and prop entries are skipped.
  for (const auto& pack : s._content->propPacks) {
    if (!pack) continue;
    for (const auto& prop : pack->props)
      if (prop) prop->packId = pack->packId;
  }
  return *s._content;
}

const LicenseMap* TRXO::contentLicenses() {
  const auto& licenses = State()._licenses;
  // Points into the held list. A refresh puts a new list in its place and ClearCache drops it, so
  // fetch the pointer again rather than keeping it.
  return licenses ? &licenses->licenses : nullptr;
}

void TRXO::RefreshContentLicenses(Done succeeded, Failed failed) {
  SignIn(
      [succeeded, failed] {
        ztCloud::GetUserSingeltonData(
            kLicensesSingleton,
            [succeeded, failed](const CloudResult& result) {
              // The reply is read into a new list that takes the place of the held one only once
              // it has been read, so a failure leaves the licences already in memory untouched. An
              // empty reply gives an empty list.
              auto list = std::make_shared<TRXO_CONTENT_LICENSE_LIST>();
              // Licences that do not read are not taken for none: a later write would lose them.
              if (!result.result.empty() && !TRXOReplies::ReadShared(*list, result.result, "The content licences")) {
                if (failed) failed(TRXOReplies::MalformedData());
                return;
              }
              State()._licenses = list;
              if (succeeded) succeeded();
            },
            AsCloudFailure(failed));
      },
      failed);
}

void TRXO::WriteLicenses(Done succeeded, Failed failed) {
  // Sends the whole held map, not just the changed licence. The callers here load the licences
  // first, since with none loaded an empty list would be written over the stored one.
  const auto& licenses = State()._licenses;
  ztCloud::UpdateUserSingeltonData(
      kLicensesSingleton, licenses ? licenses->ExportJson() : TRXO_CONTENT_LICENSE_LIST().ExportJson(),
      [succeeded](const CloudResult&) {
        if (succeeded) succeeded();
      },
      AsCloudFailure(failed));
}

void TRXO::PurchaseContentLicenses(const std::string& licenseId, int price, Answer<TRXO_CONTENT_LICENSE> succeeded,
                                   Failed failed) {
  SignIn(
      [licenseId, price, succeeded, failed] {
        // Checked inside the gate because signing in may load the balances; a check made before it
        // could compare the price with an amount not yet read.
        if (diamondAmount() < price) {
          if (failed) failed(TRXO_ERROR(TRXOErrors::kInsufficientCurrency, TRXOErrors::kInsufficientCurrencyText));
          return;
        }
        WithLicenses(
            [licenseId, price, succeeded, failed] {
              auto& map = State()._licenses->licenses;
              // A licence already held is answered at once, with no write and no charge. An id
              // whose entry holds no record counts as not held and gets a new one.
              if (auto held = map.find(licenseId); held != map.end() && held->second) {
                if (succeeded) succeeded(*held->second);
                return;
              }
              auto license = NewLicense(licenseId);
              // Entered before the write because WriteLicenses exports the held map. The failure
              // callback below takes it out again.
              map[licenseId] = license;
              WriteLicenses(
                  [licenseId, price, license, succeeded] {
                    // Reached only after the licences were stored. A price of 0 skips the script,
                    // and the subtraction below then changes nothing.
                    if (price > 0)
                      ztCloud::RunServerScript("trxConsumeVC",
                                               ScriptParameters{{"diamonds", static_cast<int64_t>(price)}}, nullptr,
                                               nullptr);
                    State()._diamondAmount -= price;
                    UpdateVCTracking();
                    if (Zentor::IAnalyticsService* analytics = Zentor::ZtApi::Analytics())
                      analytics->TrackEvent("trx_purchaseLicense", {{"content", licenseId}});
                    if (succeeded) succeeded(*license);
                  },
                  [licenseId, license, failed](const TRXO_ERROR& error) {
                    // Not written, not paid: the content stays locked.
                    if (auto& held = State()._licenses) {
                      // The list may have been dropped or reloaded while the write was under way.
                      // The entry is erased only if it is still the object this call put in, so a
                      // licence that came from elsewhere under the same id stays.
                      auto it = held->licenses.find(licenseId);
                      if (it != held->licenses.end() && it->second == license) held->licenses.erase(it);
                    }
                    if (failed) failed(error);
                  });
            },
            failed);
      },
      failed);
}

void TRXO::CheckForCashGift(Answer<TRXO_OFFER> succeeded, Failed) {
  if (succeeded) succeeded(TRXO_OFFER());
}

void TRXO::ClaimOffer(const TRXO_OFFER& offer, Done succeeded, Failed failed) {
  // Amount and id are copied out because the callbacks may run in a later frame, when the caller's
  // offer may no longer exist.
  const int cash = offer.totalCash;
  const std::string id = offer.id.value_or("");
  SignIn(
      [cash, id, succeeded, failed] {
        if (cash <= 0) return;
        // The licence is entered only after the bonus was granted, so a refused bonus does not
        // mark the offer as taken.
        IssueBonus(
            cash, 0, 0,
            [id, succeeded, failed](const TRXO_CLAIM_INFO&) {
              WithLicenses(
                  [id, succeeded, failed] {
                    State()._licenses->licenses[id] = NewLicense(id);
                    WriteLicenses(succeeded, failed);
                  },
                  failed);
            },
            failed);
      },
      failed);
}

}  // namespace TRX::Online
