#pragma once
// The online rides service: the one facade through which the builder and the screens reach
// the backend. Every operation that reaches the backend first passes the sign-in gate SignIn,
// then makes one cloud call (or a short chain) and answers through its optional success
// callback or its optional failure callback with a TRXO_ERROR: the service's own codes
// (TRXOErrors.h) or the backend's reason code with its raw error JSON. Callbacks may run at
// once (a live session, a refusal made here) or from a later frame.
//
// It also holds the balances, the builder's cash reservation and the experience-level table,
// which the builder and the screens poll; the device's tamper-resistant draft cache; the ride
// lists, favourites, parks and follows; earnings and bonuses; the content catalogue and licences.
//
// Ride records travel as shared handles: an operation that "gets the same ride" hands back
// the very object it was given, changed in place.
//
// Main thread only. State lives in engine::Static<TRXOState>().

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "online/cloud/CloudResultXPLevels.h"
#include "online/rides/RESOLVE_DATA_VERSION.h"
#include "online/rides/records/TRXO_CLAIM_INFO.h"
#include "online/rides/records/TRXO_CONTENT_DATABASE.h"
#include "online/rides/records/TRXO_CONTENT_LICENSE_LIST.h"
#include "online/rides/records/TRXO_EARNINGS_LIST.h"
#include "online/rides/records/TRXO_ERROR.h"
#include "online/rides/records/TRXO_OFFER.h"
#include "online/rides/records/TRXO_PARK.h"
#include "online/rides/records/TRXO_PARK_LIST.h"
#include "online/rides/records/TRXO_REALTIME_STATS.h"
#include "online/rides/records/TRXO_RIDE_DATA.h"
#include "online/rides/records/TRXO_RIDE_LIST.h"
#include "online/rides/records/TRXO_RIDE_REF.h"

namespace engine {
class Sprite;
}

namespace TRX::Online {

struct TRXOState;

using RideData = std::shared_ptr<TRXO_RIDE_DATA>;
using ParkData = std::shared_ptr<TRXO_PARK>;
using LicenseMap = std::map<std::string, std::shared_ptr<TRXO_CONTENT_LICENSE>>;
using Done = std::function<void()>;
using Failed = std::function<void(const TRXO_ERROR&)>;
template <class T>
using Answer = std::function<void(const T&)>;

class TRXO {
 public:
  // ---- Stored keys and backend names ----
  static constexpr const char* kParkNameKey = "_parkname";
  static constexpr const char* kSecuredEmailKey = "secured_email";
  static constexpr const char* kRideEntityType = "trxRide";
  static constexpr const char* kTempIdPrefix = "temp_";

  // ==== Sign-in gate and account ====

  // The gate, in order: no live session → sign in, load the balances, level and park name
  // from the reply, then read the level table (a failed read does not fail the gate);
  // offline with a live session → (-1, "No Internet connection") at once; no level table yet
  // → read it, then succeed either way; otherwise succeed at once.
  static void SignIn(Done succeeded, Failed failed);
  // The device reports no internet connection.
  static bool IsOffline();

  static std::string GetParkName();
  // Not gated: relies on the session the screens opened.
  static void UpdateParkName(const std::string& parkName, Done succeeded, Failed failed);
  // Gated: secures the profile with the address and password; keeps only the address.
  static void LinkEmailAccount(const std::string& email, const std::string& password, Done succeeded, Failed failed);
  // Makes the profile of that address this device's: the caches are dropped and the
  // balances, level and park name reloaded from the restored profile. Signs in first when no
  // session is live.
  static void RestoreEmailAccount(const std::string& email, const std::string& password, Done succeeded, Failed failed);
  static void ResetPasswordEmailAccount(const std::string& email, Done succeeded, Failed failed);
  static std::string GetCachedLinkedEmailAccount();
  // Drops the licences, the following list and the favourites (they are read again on their
  // next use) and forgets the park name (not saved).
  static void ClearCache();

  // ==== Balances, experience levels and cash reservations ====
  // Computed from the held values; nothing here allocates or calls the backend.

  static int cashAmount();
  static int cashReservation();
  // Cash minus the reservation; below 0 when the builder placed more than the user can pay.
  static int cashAmountAvailable();
  static int diamondAmount();
  static int xpLevel();
  // Points earned within the current level; -1 without a table or past its end.
  static int xpRelative();
  // Points the current level spans; -1 without a table and at or past the last level.
  static int xpRelativeRequired();
  // The crowns reaching that level grants; 0 when unknown.
  static int GetLevelUpReward(int xpLevel);
  // Adds points, raising the level as far as they reach and crediting each reached level's
  // rewards; points past the last level are dropped. Sends nothing: the backend grants the
  // same on its side.
  static TRXO_CLAIM_INFO AddXp(int xp);
  static void ReserveCash(int cash);
  static void ClearReservations();
  // Reports "cash", "diamonds" and "xp_level" to analytics as user properties.
  static void UpdateVCTracking();
  static const std::optional<ZT::Cloud::API::CloudResultXPLevels>& xpLevelMeta();

  // ==== Ride records and drafts ====

  // Gated. A fresh record of the entity's data; its id, version and owner from the entity.
  static void GetRideData(const std::string& rideId, Answer<RideData> succeeded, Failed failed);
  // Gated. Creates the ride's entity (no id or a "temp_" id) or replaces its data, and enters
  // the ride in the public lists on its first save with published JSON.
  static void UpdateRideData(RideData ride, Answer<RideData> succeeded, Failed failed);
  // Gated. The device's draft cache is not touched.
  static void DeleteRideData(const std::string& rideDataId, Done succeeded, Failed failed);
  // Saves a draft. A created ride that also has a copy in the device cache is first checked
  // against the server copy: when the server copy changed since the copy this draft was made
  // from, (100000001, "Can't overwrite newer copy on the server") and nothing is saved. A
  // network or backend failure caches the draft on the device and reports success.
  static void SaveRideDraft(RideData ride, const std::string& jsonDraftData, Answer<RideData> succeeded, Failed failed);

  // ---- The device's draft cache (tamper-resistant store) ----
  // Keeps the ride on the device; a ride without an id gets a "temp_" one (kept by the object).
  // Rides whose id cannot be a cache key are refused (logged).
  static void CacheLocalDraftRideData(const RideData& ride);
  static bool IsDraftRideCached(const std::string& rideId);
  // Never none: a fresh record when nothing (or nothing readable) is cached.
  static RideData ReadLocalDraftRideData(const std::string& rideId);
  static std::shared_ptr<TRXO_RIDE_LIST> GetCachedDraftList();
  static void CacheDraftList(const TRXO_RIDE_LIST& list);
  static void ClearLocalDraftRideData(const std::string& rideId);
  static std::shared_ptr<TRXO_RIDE_LIST> GetCachedDraftRides(bool loadRideData);
  // Merges the cached drafts into the user's own rides (entries carrying their data): a draft
  // of a ride that changed on the server since the draft was made is dropped; otherwise the
  // draft replaces the server entry. Drafts come first, the last cached first.
  static void ResolveAddLocalDraft(TRXO_RIDE_LIST& list);
  static void ResolveDraftRideData(const std::string& rideId, Answer<RESOLVE_DATA_VERSION> succeeded);
  static void GetRideDataResolved(const std::string& rideId, Answer<RideData> succeeded, Failed failed);
  // Share links are not supported: always (-1, "not supported").
  static void GetRideShareLink(const std::string& rideId, Answer<std::string> succeeded, Failed failed);

  // A "temp_" id: never created on the backend.
  static bool IsTemporaryId(const std::string& rideId);
  // A fresh "temp_" id.
  static std::string NewTemporaryId();

  // ==== Publishing, listing and the ride score ====

  // Gated. Refuses with (100000000, "Insuffucient Currency") while the available cash is
  // below 0; saves the published JSON; on success spends the reservation and clears the draft
  // cache entry. A failed save leaves the ride's JSON and timestamps as they were.
  static void BuildRide(RideData ride, const std::string& jsonRideData, Answer<RideData> succeeded, Failed failed);
  // The listing step after each successful save (fire and forget).
  static void UpdateRideListing(const RideData& ride, bool isNew);
  static int32_t CalcRideScore(const TRXO_RIDE_DATA& ride);
  // Copies the entry's live counters into its ride and recomputes the score.
  static void CommitRideStats(const TRXO_RIDE_REF& rideRef);

  // ==== Live counters ====
  // Gated. One view of the ride, counted also as a view from favourites when isFromFavs.
  static void PostRideView(const std::string& rideId, bool isFromFavs, Done succeeded = nullptr,
                           Failed failed = nullptr);
  // Gated. Runs "trxRegisterRTStats" with the three increments.
  static void RegisterRTStats(const std::string& rideId, int views, int viewsFav, int fav, Done succeeded,
                              Failed failed);

  // ==== Ride lists and leaderboards ====
  // Gated; the top 101 entries of the ride boards, names through the bad-word filter. An
  // entry whose data does not read is skipped.
  static void GetRidesTop(Answer<TRXO_RIDE_LIST> succeeded, Failed failed);
  static void GetRidesNew(Answer<TRXO_RIDE_LIST> succeeded, Failed failed);
  static void GetRidesMostValuable(Answer<TRXO_RIDE_LIST> succeeded, Failed failed);
  static void GetRidesMostViewed(Answer<TRXO_RIDE_LIST> succeeded, Failed failed);
  // Gated; the user's own rides with their records; with resolveCached the drafts on the
  // device are merged in.
  static void GetRidesUserOwned(bool resolveCached, Answer<TRXO_RIDE_LIST> succeeded, Failed failed);
  // Gated; another user's rides that are published and may be listed, less the tutorial.
  static void GetRidesByPark(const std::string& parkId, Answer<TRXO_RIDE_LIST> succeeded, Failed failed);
  // Gated; the user's own rides with their live counters in `stats`.
  static void GetRidesUserOwnedWithStats(Answer<TRXO_RIDE_LIST> succeeded, Failed failed);
  // The catalogue's builder rides (FeaturedChannels), at once; failed is never called.
  static void GetRidesFeatured(Answer<TRXO_RIDE_LIST> succeeded, Failed failed = nullptr);
  // The sprite "channels/<first tag>" ("channels/rollercoaster1" without tags), at once;
  // (1000000, "Icon not found") when there is none.
  static void GetRideIcon(const TRXO_RIDE_REF& ride, Answer<engine::Sprite*> succeeded, Failed failed);
  static void GetRideIcon(const TRXO_RIDE_DATA& ride, Answer<engine::Sprite*> succeeded, Failed failed);
  static bool IsRideInList(const TRXO_RIDE_LIST& list, const std::string& rideId);
  // Bad words masked by the scene's BadWordManager; unchanged when there is none.
  static std::string BadWordFilter(const std::string& text);
  static void BadWordFilter(TRXO_RIDE_LIST& list);
  static void BadWordFilter(TRXO_PARK& park);
  static void BadWordFilter(TRXO_PARK_LIST& list);

  // ==== Favourites and view statistics ====
  // Gated. With allowCachedCopy and a cached list, answers twice: the cached list at once,
  // then the list read.
  static void GetRidesUserFavs(Answer<TRXO_RIDE_LIST> succeeded, Failed failed, bool allowCachedCopy);
  // Gated. (1110000, "Can't like my own ride") for the user's own ride. A failed write takes
  // the added ride out of the cached list again.
  static void AddUserFavs(const TRXO_RIDE_DATA& ride, Done succeeded, Failed failed);
  static void RemoveUserFavs(const std::string& rideId, Done succeeded, Failed failed);
  // The list change, then one like more or less on the ride's counters: only when the list
  // really changed.
  static void AddRideToFavs(const TRXO_RIDE_DATA& ride, Done succeeded, Failed failed);
  static void RemoveRideFromFavs(const std::string& rideId, Done succeeded, Failed failed);
  // Gated; (1000000, "Expected data not available") for a ride without counters.
  static void GetRideDataRTStats(const std::string& rideId, Answer<TRXO_REALTIME_STATS> succeeded, Failed failed);

  // ==== Parks and park rankings ====
  static void GetPark(const std::string& ownerId, Answer<TRXO_PARK> succeeded, Failed failed);
  // "@top", "@new" and "@followers" (in any case) list those boards; anything else searches
  // park names.
  static void SearchParks(const std::string& query, Answer<TRXO_PARK_LIST> succeeded, Failed failed);
  static void GetTopParks(Answer<TRXO_PARK_LIST> succeeded, Failed failed);
  static void GetMostFollowers(Answer<TRXO_PARK_LIST> succeeded, Failed failed);
  static void GetNewParks(Answer<TRXO_PARK_LIST> succeeded, Failed failed);
  static void GetTopParksPlayerView(Answer<TRXO_PARK_LIST> succeeded, Failed failed);
  static void GetMostFollowersPlayerView(Answer<TRXO_PARK_LIST> succeeded, Failed failed);
  // The user's own "parkRanking" entry; a new park when there is none.
  static void GetParkPlayerRanking(Answer<TRXO_PARK> succeeded, Failed failed);
  // Adds a claim's views and likes to the park's score (likes x 100 + views) and posts it.
  static void UpdateParkRanking(const TRXO_EARNINGS_LIST& rewards, Done succeeded, Failed failed);
  // Posts the follower count to "parkFollowers"; a count of 0 removes the entry.
  static void UpdateFollowersRanking(Answer<int> succeeded, Failed failed);
  // The park names of ";"-joined user ids, by id ("GetParkNames").
  static void GetParkNames(const std::string& parkIds, Answer<std::map<std::string, std::string>> succeeded,
                           Failed failed);

  // ==== Follows ====
  // Gated; the park is edited into `following` after the backend confirmed, when it is loaded.
  static void FollowPark(const ParkData& park, Done succeeded, Failed failed);
  static void UnFollowPark(const ParkData& park, Done succeeded, Failed failed);
  static void RefreshFollowingList(Done succeeded, Failed failed);
  // The followed parks; none until RefreshFollowingList succeeded.
  static std::shared_ptr<TRXO_PARK_LIST> following();
  // (number of followers, the parks of the first 100).
  static void GetFollowers(std::function<void(int total, const TRXO_PARK_LIST& parks)> succeeded, Failed failed);
  static void GetFollowersCount(Answer<int> succeeded, Failed failed);

  // ==== Earnings and bonuses ====
  static constexpr int32_t XP_REWARD_VIEW = 2;
  static constexpr int32_t XP_REWARD_FAV = 10;
  static constexpr int32_t CASH_REWARD_VIEW = 50;
  static constexpr int32_t BASE_VIEWS = 80;
  static constexpr int32_t BASE_FAVS = 3;
  static constexpr float COLLECT_TIME = 3600.0f;
  static void GetTimeToNextCollectableEarnings(Answer<float> succeeded, Failed failed);
  // The earnings of every published, listed own ride since its last commit (extras drawn from
  // the engine's random generator, per ride the views' then the likes').
  static void GatherEarning(Answer<TRXO_EARNINGS_LIST> succeeded, Failed failed);
  // Saves the ride, then asks the backend for the earning (which checks it against its own
  // records) and mirrors the grant in the balances.
  static void ClaimEarning(const TRXO_EARNINGS_INFO& earning, Answer<TRXO_CLAIM_INFO> succeeded, Failed failed);
  static void IssueBonus(int cash, int diamonds, int xp, Answer<TRXO_CLAIM_INFO> succeeded, Failed failed);

  // ==== Content catalogue, licences and offers ====
  // The built-in catalogue named by the setting "contentDB", read once per process.
  static const TRXO_CONTENT_DATABASE& contentDB();
  // The licences by id; none before they were loaded (and again after ClearCache).
  static const LicenseMap* contentLicenses();
  // Gated; reads the user singleton "trxContentLicenses" (an empty map without one).
  static void RefreshContentLicenses(Done succeeded, Failed failed);
  // Gated; (100000000, "Insuffucient Currency") when the crowns do not reach the price. A
  // failed write leaves the licences as they were.
  static void PurchaseContentLicenses(const std::string& licenseId, int diamonds,
                                      Answer<TRXO_CONTENT_LICENSE> succeeded, Failed failed);
  // No offers: always one of 0 cash, at once.
  static void CheckForCashGift(Answer<TRXO_OFFER> succeeded, Failed failed);
  // Nothing (and no answer) for an offer of 0 cash; otherwise the bonus, then the offer's id
  // as a licence. A failed write is a failure.
  static void ClaimOffer(const TRXO_OFFER& offer, Done succeeded, Failed failed);

 private:
  static void LoadAccount(const std::string& authenticationReply);
  static void ReadLevelTable(Done then);
  static void AddUserFavsChanged(const TRXO_RIDE_DATA& ride, std::function<void(bool changed)> succeeded,
                                 Failed failed);
  static void RemoveUserFavsChanged(const std::string& rideId, std::function<void(bool changed)> succeeded,
                                    Failed failed);
  static void ReadIdList(
      const std::string& singleton,
      std::function<void(std::vector<std::string> pieces, std::map<std::string, std::string> names)> succeeded,
      Failed failed);
  static void WriteLicenses(Done succeeded, Failed failed);
};

}  // namespace TRX::Online
