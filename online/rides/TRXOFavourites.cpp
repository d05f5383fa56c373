// The rides service's favourites (the user singleton "trxFavs", mirrored in a process cache)
// and the rides' live counters.

#include <algorithm>

#include "engine/core/Engine.h"
#include "online/cloud/CloudJson.h"
#include "online/cloud/ztCloud.h"
#include "online/rides/CloudFailure.h"
#include "online/rides/TRXO.h"
#include "online/rides/TRXOErrors.h"
#include "online/rides/TRXOReplies.h"
#include "online/rides/TRXOState.h"

namespace TRX::Online {

using ZT::Cloud::API::CloudResult;
using ZT::Cloud::API::CloudResultList;
using ZT::Cloud::API::ztCloud;

namespace {

// GetRidesUserFavs reads and WriteCache writes under this one name, so the two stay on the same
// singleton.
constexpr const char* kFavsSingleton = "trxFavs";

using Changed = std::function<void(bool changed)>;

// Runs `then` with the cache, reading the favourites first when none is held.
void WithCache(std::function<void()> then, Failed failed) {
  // With a list already held, `then` runs at once, inside this call. Otherwise it runs from the
  // read's answer, by which time GetRidesUserFavs has stored the new list in the shared state, so
  // `then` looks for it there and ignores the argument. A failed read goes to `failed` and `then`
  // is not run.
  if (State()._favsCache) {
    then();
    return;
  }
  TRXO::GetRidesUserFavs([then](const TRXO_RIDE_LIST&) { then(); }, failed, true);
}

// Sends the whole list, not a difference, so callers must load the cache first and make their
// change in it before calling this; a list that lacked entries would replace the stored one
// without them. When no cache is held, an empty list is exported. A failed write leaves the cache
// as it is, and undoing the change is up to the caller.
void WriteCache(std::function<void()> succeeded, std::function<void(const CloudResult&)> failed) {
  const auto& cache = State()._favsCache;
  ztCloud::UpdateUserSingeltonData(
      kFavsSingleton, cache ? cache->ExportJson() : TRXO_RIDE_LIST().ExportJson(),
      [succeeded](const CloudResult&) { succeeded(); }, failed);
}

// The favourites change, then the ride's like counter moved by `fav` when the list changed.
void ChangeThenCount(const std::string& rideId, int fav, bool changed, Done succeeded, Failed failed) {
  // An unchanged list still counts as success, but the counter must not move: adding the same ride
  // twice gives true and then false, so the counter gets +1 once.
  if (!changed) {
    if (succeeded) succeeded();
    return;
  }
  // The two zeros leave the other counters' arguments neutral; `fav` is +1 for an added favourite
  // and -1 for a removed one.
  TRXO::RegisterRTStats(rideId, 0, 0, fav, std::move(succeeded), std::move(failed));
}

}  // namespace

// With a cached copy allowed and held, `succeeded` can be called twice: first with that copy, then
// with the list the backend returns. The read is sent in either case, so the cached answer only
// bridges the wait. Callers must tolerate the second answer.
void TRXO::GetRidesUserFavs(Answer<TRXO_RIDE_LIST> succeeded, Failed failed, bool allowCachedCopy) {
  SignIn(
      [succeeded, failed, allowCachedCopy] {
        TRXOState& s = State();
        // Dropping the cache before the read means that a failed read leaves none held, and the
        // next change has to load the list again.
        if (!allowCachedCopy) s._favsCache.reset();
        if (s._favsCache && succeeded) succeeded(*s._favsCache);
        ztCloud::GetUserSingeltonData(
            kFavsSingleton,
            [succeeded](const CloudResult& result) {
              // Read entry by entry: one bad entry must not lose the others at the next write.
              auto list = std::make_shared<TRXO_RIDE_LIST>(
                  result.result.empty() ? TRXO_RIDE_LIST()
                                        : TRXOReplies::ReadRideList(result.result, "A favourites entry"));
              // The names are filtered before the list is stored, so the cache and the answer,
              // which are the same object, show the same text.
              BadWordFilter(*list);
              State()._favsCache = list;
              if (succeeded) succeeded(*list);
            },
            AsCloudFailure(failed));
      },
      failed);
}

// Adds the ride to the cached list, writes the list out and reports whether it changed: true after
// a successful write, false when the ride was already there. `succeeded` is called without a null
// check, so it must hold a function; the public wrappers pass a lambda that does its own checks.
void TRXO::AddUserFavsChanged(const TRXO_RIDE_DATA& ride, Changed succeeded, Failed failed) {
  // The fields are copied because `ride` is only a reference, while the callbacks that need them
  // can run after this call has returned.
  const std::string rideId = ride.rideDataId;
  const std::string name = ride.name;
  const std::vector<std::string> tags = ride.contentTags;
  const std::string owner = ride.owner;
  SignIn(
      [rideId, name, tags, owner, succeeded, failed] {
        // Tested before the favourites are loaded, so liking one's own ride ends with code 1110000
        // and neither the list nor the like counter is touched.
        if (owner == ztCloud::CloudUserId()) {
          if (failed) failed(TRXO_ERROR(TRXOErrors::kOwnRide, TRXOErrors::kOwnRideText));
          return;
        }
        WithCache(
            [rideId, name, tags, succeeded, failed] {
              // A copy of the shared pointer keeps this list alive through the block, even if the
              // state's pointer is replaced or reset.
              auto cache = State()._favsCache;
              if (!cache) cache = State()._favsCache = std::make_shared<TRXO_RIDE_LIST>();
              if (IsRideInList(*cache, rideId)) {
                succeeded(false);
                return;
              }
              // The entry carries the id, name and tags only; the ride's full record is not put
              // into the favourites.
              auto ref = std::make_shared<TRXO_RIDE_REF>();
              ref->rideDataId = rideId;
              ref->name = name;
              ref->contentTags = tags;
              cache->rides.push_back(ref);
              WriteCache([succeeded] { succeeded(true); },
                         [ref, failed](const CloudResult& result) {
                           // The write did not happen: the ride is not a favourite.
                           if (auto& held = State()._favsCache) {
                             // The entry is looked up by pointer, not by ride id. If a fresh read
                             // has replaced the cache in the meantime, `ref` is not in the new
                             // list and nothing is erased, so the server's own entries stay.
                             auto it = std::find(held->rides.begin(), held->rides.end(), ref);
                             if (it != held->rides.end()) held->rides.erase(it);
                           }
                           if (failed) failed(TRXO_ERROR(result));
                         });
            },
            failed);
      },
      failed);
}

// The counterpart of AddUserFavsChanged: true after the shortened list is written, false when the
// ride was not in it. Here too `succeeded` must hold a function.
void TRXO::RemoveUserFavsChanged(const std::string& rideId, Changed succeeded, Failed failed) {
  SignIn(
      [rideId, succeeded, failed] {
        WithCache(
            [rideId, succeeded, failed] {
              auto cache = State()._favsCache;
              auto it = cache ? std::find_if(cache->rides.begin(), cache->rides.end(),
                                             [&](const auto& r) { return r && r->rideDataId == rideId; })
                              : std::vector<std::shared_ptr<TRXO_RIDE_REF>>::iterator();
              // `!cache` has to come first: without a cache `it` is a default-made iterator that
              // must not be compared with anything.
              if (!cache || it == cache->rides.end()) {
                succeeded(false);
                return;
              }
              cache->rides.erase(it);
              WriteCache([succeeded] { succeeded(true); },
                         [failed](const CloudResult& result) {
                           // The erased entry is not put back. The whole cache is dropped instead,
                           // so the next change goes through WithCache to a fresh read.
                           State()._favsCache.reset();
                           if (failed) failed(TRXO_ERROR(result));
                         });
            },
            failed);
      },
      failed);
}

// Changes the list only and leaves the ride's like counter alone; AddRideToFavs does both. A ride
// that is already a favourite is reported as success.
void TRXO::AddUserFavs(const TRXO_RIDE_DATA& ride, Done succeeded, Failed failed) {
  AddUserFavsChanged(
      ride,
      [succeeded](bool) {
        if (succeeded) succeeded();
      },
      std::move(failed));
}

void TRXO::RemoveUserFavs(const std::string& rideId, Done succeeded, Failed failed) {
  RemoveUserFavsChanged(
      rideId,
      [succeeded](bool) {
        if (succeeded) succeeded();
      },
      std::move(failed));
}

// `failed` can come from either step, the list write or the counter update that follows it, so a
// failure here does not by itself mean that the list is unchanged.
void TRXO::AddRideToFavs(const TRXO_RIDE_DATA& ride, Done succeeded, Failed failed) {
  const std::string rideId = ride.rideDataId;
  AddUserFavsChanged(
      ride, [rideId, succeeded, failed](bool changed) { ChangeThenCount(rideId, +1, changed, succeeded, failed); },
      failed);
}

void TRXO::RemoveRideFromFavs(const std::string& rideId, Done succeeded, Failed failed) {
  RemoveUserFavsChanged(
      rideId, [rideId, succeeded, failed](bool changed) { ChangeThenCount(rideId, -1, changed, succeeded, failed); },
      failed);
}

void TRXO::GetRideDataRTStats(const std::string& rideId, Answer<TRXO_REALTIME_STATS> succeeded, Failed failed) {
  SignIn(
      [rideId, succeeded, failed] {
        ztCloud::GetGlobalDataListByIndex(
            rideId, 1,
            [succeeded, failed](const CloudResultList& result) {
              // The order of the tests matters: the list must exist and hold an item before
              // front() is read. A missing list, an empty one and an unreadable first item all end
              // in the same failure, code 1000000.
              TRXO_REALTIME_STATS stats;
              if (!result.resultList || result.resultList->empty() ||
                  !TRXOReplies::ReadShared(stats, result.resultList->front(), "A ride's live counters")) {
                if (failed) failed(TRXO_ERROR(TRXOErrors::kGeneral, TRXOErrors::kExpectedDataText));
                return;
              }
              if (succeeded) succeeded(stats);
            },
            AsCloudFailure(failed));
      },
      failed);
}

}  // namespace TRX::Online
