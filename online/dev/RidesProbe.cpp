/*
 * Drives the rides service from script-callable methods and turns the callbacks that come back
 * into log lines. Success lambdas format the reply with Log and the text helpers, while FailureOf
 * builds the matching failure callback, so both outcomes carry the same prefix. The callbacks copy
 * the strings they need and none captures the component, so a late reply does not depend on it
 * still existing. SignIn and SetParkName go through the service's sign-in gate here; the other
 * operations call the service directly.
 */
#include "online/dev/RidesProbe.h"

#include <memory>

#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "online/cloud/ztCloud.h"
#include "online/rides/TRXO.h"

namespace TRX::Online {

namespace {

// Null entries are skipped, and the separator depends on the text so far, not on the position, so
// a null first entry leaves no leading "; ". Parks A of u1 and B of u2 give "A (u1); B (u2)"; an
// empty list gives an empty string.
std::string ParksText(const TRXO_PARK_LIST& list) {
  std::string text;
  for (const auto& park : list.parks)
    if (park) text += (text.empty() ? "" : "; ") + park->parkName + " (" + park->userId + ")";
  return text;
}

// Joins like ParksText, but puts the ride's id in the brackets, which is what tells rides of the
// same name apart in the log.
std::string RidesText(const TRXO_RIDE_LIST& list) {
  std::string text;
  for (const auto& ride : list.rides)
    if (ride) text += (text.empty() ? "" : "; ") + ride->name + " (" + ride->rideDataId + ")";
  return text;
}

// The label is copied into the closure because the caller's string is often a temporary that is
// gone when the answer comes. FailureOf("publish") given code 7 and text "x" logs "[rides] publish
// failed: 7 x".
Failed FailureOf(const std::string& what) {
  return [what](const TRXO_ERROR& error) {
    engine::Log::Warning(std::string(RidesProbe::kPrefix) + what + " failed: " + std::to_string(error.errorCode) + " " +
                         error.error);
  };
}

// Claims each earning in turn, each after the previous one answered.
void ClaimFrom(std::shared_ptr<TRXO_EARNINGS_LIST> earnings, size_t index, int claimed) {
  // The recursion ends here. With three earnings of which the second fails, the (index, claimed)
  // pairs run (0,0), (1,1), (2,1), (3,2) and the line says "claimed 2 of 3 earnings". An empty
  // list arrives here at once.
  if (index >= earnings->rewards.size()) {
    engine::Log::Info(std::string(RidesProbe::kPrefix) + "claimed " + std::to_string(claimed) + " of " +
                      std::to_string(earnings->rewards.size()) + " earnings");
    return;
  }
  const auto& earning = earnings->rewards[index];
  // Both callbacks hold the shared list, which keeps the rewards alive between answers. The next
  // claim starts only inside one of them, so the claims of a chain never overlap.
  TRXO::ClaimEarning(
      *earning, [earnings, index, claimed](const TRXO_CLAIM_INFO&) { ClaimFrom(earnings, index + 1, claimed + 1); },
      [earnings, index, claimed](const TRXO_ERROR& error) {
        engine::Log::Warning(std::string(RidesProbe::kPrefix) + "claim failed: " + std::to_string(error.errorCode));
        // A refused claim moves on with the count unchanged, so it does not stop the ones behind
        // it.
        ClaimFrom(earnings, index + 1, claimed);
      });
}

}  // namespace

// Being static, this can be called from reply lambdas that capture no component.
void RidesProbe::Log(const std::string& line) { engine::Log::Info(kPrefix + line); }

// For failures found in this class rather than reported by the service; the line has the same
// shape as FailureOf's, so a script can wait for either.
void RidesProbe::LogFailure(const std::string& what, int code, const std::string& text) {
  engine::Log::Warning(kPrefix + what + " failed: " + std::to_string(code) + " " + text);
}

void RidesProbe::SignIn() {
  // The id is read inside the callback, once the sign-in has succeeded.
  TRXO::SignIn([] { Log("signed in as " + ZT::Cloud::API::ztCloud::CloudUserId()); }, FailureOf("sign-in"));
}

void RidesProbe::SetParkName(const std::string& name) {
  // The rename is sent only after the gate lets it through. Both steps share the label "park
  // name", so the log line alone does not tell which of them failed.
  TRXO::SignIn(
      [name] {
        TRXO::UpdateParkName(
            name, [name] { Log("park name set: " + name); }, FailureOf("park name"));
      },
      FailureOf("park name"));
}

std::string RidesProbe::UserId() { return ZT::Cloud::API::ztCloud::CloudUserId(); }

void RidesProbe::LogBalances() {
  Log("cash " + std::to_string(TRXO::cashAmount()) + " diamonds " + std::to_string(TRXO::diamondAmount()) + " level " +
      std::to_string(TRXO::xpLevel()));
}

void RidesProbe::PublishRide(const std::string& name) {
  auto ride = std::make_shared<TRXO_RIDE_DATA>();
  ride->name = name;
  ride->rideValue = 1000;
  // The logged id is read from the record handed to the callback, as the one built above is given
  // none here.
  TRXO::BuildRide(
      ride, R"({"templates":[]})",
      [](const RideData& saved) { Log("published ride " + saved->name + " (" + saved->rideDataId + ")"); },
      FailureOf("publish"));
}

void RidesProbe::ListTopRides() {
  TRXO::GetRidesTop([](const TRXO_RIDE_LIST& list) { Log("top rides: " + RidesText(list)); }, FailureOf("top rides"));
}

void RidesProbe::ListOwnRides() {
  TRXO::GetRidesUserOwned(
      true, [](const TRXO_RIDE_LIST& list) { Log("own rides: " + RidesText(list)); }, FailureOf("own rides"));
}

void RidesProbe::SearchParks(const std::string& query) {
  TRXO::SearchParks(
      query, [](const TRXO_PARK_LIST& list) { Log("parks: " + ParksText(list)); }, FailureOf("park search"));
}

void RidesProbe::FollowNamed(const std::string& name, bool follow) {
  const std::string what = follow ? "follow" : "unfollow";
  // The name doubles as the search query, and the hits are then compared exactly, since a search
  // may return other names as well.
  TRXO::SearchParks(
      name,
      [name, follow, what](const TRXO_PARK_LIST& list) {
        for (const auto& park : list.parks) {
          if (!park || park->parkName != name) continue;
          // Adding "ed " to the label gives "followed X" or "unfollowed X".
          auto done = [name, what] { Log(what + "ed " + name); };
          if (follow)
            TRXO::FollowPark(park, done, FailureOf(what));
          else
            TRXO::UnFollowPark(park, done, FailureOf(what));
          // Stops at the first match, so parks sharing a name cause one request, and the not-found
          // line below is skipped.
          return;
        }
        LogFailure(what, 0, "no park named " + name);
      },
      FailureOf(what));
}

void RidesProbe::FollowParkNamed(const std::string& name) { FollowNamed(name, true); }
void RidesProbe::UnfollowParkNamed(const std::string& name) { FollowNamed(name, false); }

void RidesProbe::RefreshFollowing() {
  TRXO::RefreshFollowingList(
      [] {
        // The success callback carries no list, so the refreshed one is fetched from the service;
        // a null list logs as empty text.
        const auto list = TRXO::following();
        Log("following: " + (list ? ParksText(*list) : std::string()));
      },
      FailureOf("following"));
}

void RidesProbe::ListFollowers() {
  TRXO::GetFollowers(
      [](int total, const TRXO_PARK_LIST& list) { Log("followers " + std::to_string(total) + ": " + ParksText(list)); },
      FailureOf("followers"));
}

void RidesProbe::GatherAndClaimEarnings() {
  TRXO::GatherEarning(
      [](const TRXO_EARNINGS_LIST& list) {
        Log("gathered " + std::to_string(list.rewards.size()) + " earnings");
        // The reply is only lent to this callback, while the claims go on after it, so they get
        // their own shared copy.
        ClaimFrom(std::make_shared<TRXO_EARNINGS_LIST>(list), 0, 0);
      },
      FailureOf("gather"));
}

void RidesProbe::IssueCashBonus(int cash) {
  TRXO::IssueBonus(
      cash, 0, 0, [cash](const TRXO_CLAIM_INFO&) { Log("bonus of " + std::to_string(cash) + " cash issued"); },
      FailureOf("bonus"));
}

void RidesProbe::UnlockContent(const std::string& packId) {
  // Stays 0 when no pack has this id; if several do, the last one sets the price.
  int price = 0;
  for (const auto& pack : TRXO::contentDB().propPacks)
    if (pack && pack->packId == packId) price = pack->unlockPrice;
  TRXO::PurchaseContentLicenses(
      packId, price, [packId](const TRXO_CONTENT_LICENSE&) { Log("unlocked " + packId); }, FailureOf("unlock"));
}

void RidesProbe::RefreshLicenses() {
  TRXO::RefreshContentLicenses(
      [] {
        std::string ids;
        // A null map logs the same empty list as a map without licences.
        if (const LicenseMap* map = TRXO::contentLicenses())
          for (const auto& [id, license] : *map) ids += (ids.empty() ? "" : " ") + id;
        Log("licences: " + ids);
      },
      FailureOf("licences"));
}

// The strings are the names a script calls, so changing one breaks its callers even though the
// code still compiles. The private helpers are left out.
KIVRA_REGISTER_COMPONENT(RidesProbe, engine::Behaviour) {
  type.Method("SignIn", &RidesProbe::SignIn)
      .Method("SetParkName", &RidesProbe::SetParkName)
      .Method("UserId", &RidesProbe::UserId)
      .Method("LogBalances", &RidesProbe::LogBalances)
      .Method("PublishRide", &RidesProbe::PublishRide)
      .Method("ListTopRides", &RidesProbe::ListTopRides)
      .Method("ListOwnRides", &RidesProbe::ListOwnRides)
      .Method("SearchParks", &RidesProbe::SearchParks)
      .Method("FollowParkNamed", &RidesProbe::FollowParkNamed)
      .Method("UnfollowParkNamed", &RidesProbe::UnfollowParkNamed)
      .Method("RefreshFollowing", &RidesProbe::RefreshFollowing)
      .Method("ListFollowers", &RidesProbe::ListFollowers)
      .Method("GatherAndClaimEarnings", &RidesProbe::GatherAndClaimEarnings)
      .Method("IssueCashBonus", &RidesProbe::IssueCashBonus)
      .Method("UnlockContent", &RidesProbe::UnlockContent)
      .Method("RefreshLicenses", &RidesProbe::RefreshLicenses);
}

}  // namespace TRX::Online
