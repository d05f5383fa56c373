// The rides service's ride records, draft saving and the device's draft cache.

#include <algorithm>

#include "engine/log/Log.h"
#include "online/cloud/CloudJson.h"
#include "online/cloud/ztCloud.h"
#include "online/rides/CloudFailure.h"
#include "online/rides/RideDraftCache.h"
#include "online/rides/RideIds.h"
#include "online/rides/TRXO.h"
#include "online/rides/TRXOErrors.h"
#include "online/rides/TRXOReplies.h"

namespace TRX::Online {

using ZT::Cloud::API::CloudJson;
using ZT::Cloud::API::CloudResult;
using ZT::Cloud::API::ztCloud;

namespace {

TRXO_ERROR MalformedData() { return TRXOReplies::MalformedData(); }

// The server timestamps a cached draft is based on: those recorded when it was cached, or,
// without a record, the cached copy's own.
RideDraftCache::Base CachedBase(const std::string& rideId, const TRXO_RIDE_DATA& cached) {
  return RideDraftCache::ReadBase(rideId).value_or(RideDraftCache::Base{cached.buildTimestamp, cached.draftTimestamp});
}

// The server timestamps the ride's draft is based on. The cached copy carries the time it was
// cached (by the device's clock when no session was live), so for it the recorded base
// counts; any other copy (one read from the server) carries the server's own timestamps.
RideDraftCache::Base BaseOf(const TRXO_RIDE_DATA& ride) {
  const RideDraftCache::Base own{ride.buildTimestamp, ride.draftTimestamp};
  if (!RideDraftCache::Has(ride.rideDataId)) return own;
  const RideData cached = RideDraftCache::Read(ride.rideDataId);
  if (cached->buildTimestamp != own.buildTimestamp || cached->draftTimestamp != own.draftTimestamp) return own;
  return CachedBase(ride.rideDataId, *cached);
}

bool ServerChangedSince(const RideDraftCache::Base& base, const TRXO_RIDE_DATA* server) {
  if (server == nullptr) return false;
  return base.buildTimestamp < server->buildTimestamp || base.draftTimestamp < server->draftTimestamp;
}

// Keeps the ride in the device cache, recording the copy its draft was made from unless one
// is recorded already (a draft saved offline several times keeps its first base).
bool CacheDraft(const RideData& ride, const std::optional<RideDraftCache::Base>& base) {
  if (!ride) return false;
  auto index = RideDraftCache::ReadIndex();
  if (ride->rideDataId.empty()) ride->rideDataId = RideIds::NewTemporary();
  if (!RideIds::IsCacheKey(ride->rideDataId)) {
    engine::Log::Error("A draft of ride id '" + ride->rideDataId + "' cannot be kept on the device");
    return false;
  }
  if (ride->jsonDataDraft.empty()) engine::Log::Warning("Saving draft with no json draft data");
  if (!RideDraftCache::ReadBase(ride->rideDataId))
    RideDraftCache::WriteBase(ride->rideDataId,
                              base.value_or(RideDraftCache::Base{ride->buildTimestamp, ride->draftTimestamp}));
  ride->draftTimestamp = ztCloud::serverTimeEstimated();
  RideDraftCache::Write(*ride);
  auto entry = std::find_if(index->rides.begin(), index->rides.end(),
                            [&](const auto& e) { return e && e->rideDataId == ride->rideDataId; });
  if (entry == index->rides.end()) {
    auto fresh = std::make_shared<TRXO_RIDE_REF>();
    fresh->rideDataId = ride->rideDataId;
    index->rides.push_back(fresh);
    entry = std::prev(index->rides.end());
  }
  // The lists show the entry's name: keep it as the ride's, also after an offline rename.
  (*entry)->name = ride->name;
  (*entry)->contentTags = ride->contentTags;
  RideDraftCache::WriteIndex(*index);
  return true;
}

// The reply of a ride read: the data, with the id, version and owner the backend keeps.
RideData RideFromReply(const CloudResult& result) {
  auto reply = CloudJson::Parse(result.jsonData.value_or(""));
  return TRXOReplies::RideFromEntity(result.result, reply ? CloudJson::Data(*reply) : nullptr);
}

}  // namespace

bool TRXO::IsTemporaryId(const std::string& rideId) { return RideIds::IsTemporary(rideId); }
std::string TRXO::NewTemporaryId() { return RideIds::NewTemporary(); }

// ---- Ride records ----

void TRXO::GetRideData(const std::string& rideId, Answer<RideData> succeeded, Failed failed) {
  SignIn(
      [rideId, succeeded, failed] {
        ztCloud::GetGlobalData(
            rideId,
            [succeeded, failed](const CloudResult& result) {
              RideData ride = RideFromReply(result);
              if (!ride) {
                if (failed) failed(MalformedData());
                return;
              }
              if (succeeded) succeeded(ride);
            },
            AsCloudFailure(failed));
      },
      failed);
}

void TRXO::UpdateRideData(RideData ride, Answer<RideData> succeeded, Failed failed) {
  if (!ride) {
    if (failed) failed(TRXO_ERROR(TRXOErrors::kGeneral, "No ride to save"));
    return;
  }
  SignIn(
      [ride, succeeded, failed] {
        if (ride->rideDataId.empty() || IsTemporaryId(ride->rideDataId)) {
          if (ride->owner.empty()) ride->owner = ztCloud::CloudUserId();
          ride->savedVersion = 1;
          ride->listed = !ride->jsonData.empty() && ride->allowListing;
          const bool isNew = ride->listed;
          ztCloud::CreateGlobalData(
              kRideEntityType, ride->ExportJson(),
              [ride, isNew, succeeded, failed](const CloudResult& result) {
                if (result.result.empty()) {
                  ride->listed = false;
                  if (failed) failed(MalformedData());
                  return;
                }
                ride->rideDataId = result.result;
                UpdateRideListing(ride, isNew);
                if (succeeded) succeeded(ride);
              },
              [ride, failed](const CloudResult& result) {
                ride->listed = false;
                if (failed) failed(TRXO_ERROR(result));
              });
          return;
        }
        const bool newFinalRide = !ride->listed && !ride->jsonData.empty();
        const bool wasNotListed = !ride->listed;
        if (!ride->listed) ride->listed = newFinalRide;
        // Once listed a ride stays listed: allowListing false already keeps it out of every
        // list, and clearing the flag would count the ride as new again on a later publish.
        if (!ride->allowListing && wasNotListed) ride->listed = false;
        ztCloud::UpdateGlobalData(
            ride->rideDataId, ride->ExportJson(),
            [ride, newFinalRide, succeeded](const CloudResult&) {
              UpdateRideListing(ride, newFinalRide);
              if (succeeded) succeeded(ride);
            },
            [ride, wasNotListed, failed](const CloudResult& result) {
              if (wasNotListed) ride->listed = false;
              if (failed) failed(TRXO_ERROR(result));
            });
      },
      failed);
}

void TRXO::DeleteRideData(const std::string& rideDataId, Done succeeded, Failed failed) {
  SignIn(
      [rideDataId, succeeded, failed] {
        ztCloud::DeleteGlobalData(
            rideDataId,
            [succeeded](const CloudResult&) {
              if (succeeded) succeeded();
            },
            AsCloudFailure(failed));
      },
      failed);
}

// ---- Drafts ----

void TRXO::SaveRideDraft(RideData ride, const std::string& jsonDraftData, Answer<RideData> succeeded, Failed failed) {
  if (!ride) {
    if (failed) failed(TRXO_ERROR(TRXOErrors::kGeneral, "No ride to save"));
    return;
  }
  const std::string id = ride->rideDataId;
  // What the server copy must not be newer than: the copy this draft was made from, taken
  // before the draft is stamped with the save's time.
  const RideDraftCache::Base base = BaseOf(*ride);
  const int64_t previousDraftTimestamp = ride->draftTimestamp;
  ride->draftTimestamp = ztCloud::serverTimeEstimated();
  ride->jsonDataDraft = jsonDraftData;

  auto saved = [id, succeeded](const RideData& ride) {
    ClearLocalDraftRideData(id);
    if (succeeded) succeeded(ride);
  };
  // A draft that cannot reach the server is kept on the device and counts as saved; only a
  // draft that cannot be kept there either is reported as failed.
  auto keepOnDevice = [ride, base, succeeded, failed](const TRXO_ERROR& error) {
    if (CacheDraft(ride, base)) {
      if (succeeded) succeeded(ride);
    } else if (failed) {
      failed(error);
    }
  };

  if (id.empty() || IsTemporaryId(id) || !IsDraftRideCached(id)) {
    UpdateRideData(ride, saved, keepOnDevice);
    return;
  }
  GetRideData(
      id,
      [ride, base, previousDraftTimestamp, saved, keepOnDevice, failed](const RideData& server) {
        if (ServerChangedSince(base, server.get())) {
          ride->draftTimestamp = previousDraftTimestamp;
          if (failed) failed(TRXO_ERROR(TRXOErrors::kNewerCopyOnServer, TRXOErrors::kNewerCopyOnServerText));
          return;
        }
        ride->commitedFavs = server->commitedFavs;
        ride->commitedViewsFavs = server->commitedViewsFavs;
        ride->commitedViewsTotal = server->commitedViewsTotal;
        UpdateRideData(ride, saved, keepOnDevice);
      },
      keepOnDevice);
}

// ---- The device's draft cache ----

void TRXO::CacheLocalDraftRideData(const RideData& ride) { CacheDraft(ride, std::nullopt); }

bool TRXO::IsDraftRideCached(const std::string& rideId) { return !rideId.empty() && RideDraftCache::Has(rideId); }

RideData TRXO::ReadLocalDraftRideData(const std::string& rideId) { return RideDraftCache::Read(rideId); }

std::shared_ptr<TRXO_RIDE_LIST> TRXO::GetCachedDraftList() { return RideDraftCache::ReadIndex(); }

void TRXO::CacheDraftList(const TRXO_RIDE_LIST& list) { RideDraftCache::WriteIndex(list); }

void TRXO::ClearLocalDraftRideData(const std::string& rideId) {
  if (rideId.empty()) return;
  auto index = RideDraftCache::ReadIndex();
  auto entry = std::find_if(index->rides.begin(), index->rides.end(),
                            [&](const auto& e) { return e && e->rideDataId == rideId; });
  if (entry != index->rides.end()) index->rides.erase(entry);
  RideDraftCache::Remove(rideId);
  RideDraftCache::WriteIndex(*index);
}

std::shared_ptr<TRXO_RIDE_LIST> TRXO::GetCachedDraftRides(bool loadRideData) {
  auto index = RideDraftCache::ReadIndex();
  if (loadRideData)
    for (auto& entry : index->rides)
      if (entry) entry->data = ReadLocalDraftRideData(entry->rideDataId);
  return index;
}

void TRXO::ResolveAddLocalDraft(TRXO_RIDE_LIST& list) {
  auto index = RideDraftCache::ReadIndex();
  for (const auto& entry : index->rides) {
    if (!entry) continue;
    const std::string id = entry->rideDataId;
    if (!IsDraftRideCached(id)) {
      // An index entry without its ride: nothing to show, and it would hide the server copy.
      engine::Log::Warning("The ride draft cache lists '" + id + "' without its ride; the entry is dropped");
      ClearLocalDraftRideData(id);
      continue;
    }
    entry->data = ReadLocalDraftRideData(id);
    auto server =
        std::find_if(list.rides.begin(), list.rides.end(), [&](const auto& e) { return e && e->rideDataId == id; });
    if (server != list.rides.end()) {
      if (ServerChangedSince(CachedBase(id, *entry->data), (*server)->data.get())) {
        ClearLocalDraftRideData(id);
        continue;
      }
      list.rides.erase(server);
    }
    list.rides.insert(list.rides.begin(), entry);
  }
}

void TRXO::ResolveDraftRideData(const std::string& rideId, Answer<RESOLVE_DATA_VERSION> succeeded) {
  auto answer = [succeeded](RESOLVE_DATA_VERSION version) {
    if (succeeded) succeeded(version);
  };
  if (IsTemporaryId(rideId)) {
    answer(RESOLVE_DATA_VERSION::LOCAL);
    return;
  }
  const RideDraftCache::Base base = CachedBase(rideId, *ReadLocalDraftRideData(rideId));
  auto unavailable = [answer](const auto&) { answer(RESOLVE_DATA_VERSION::UNAVAILABLE); };
  SignIn(
      [rideId, base, answer, unavailable] {
        ztCloud::GetGlobalData(
            rideId,
            [base, answer](const CloudResult& result) {
              RideData server = RideFromReply(result);
              if (!server) {
                answer(RESOLVE_DATA_VERSION::UNAVAILABLE);
                return;
              }
              answer(base.draftTimestamp < server->draftTimestamp ? RESOLVE_DATA_VERSION::SERVER
                                                                  : RESOLVE_DATA_VERSION::LOCAL);
            },
            unavailable);
      },
      unavailable);
}

void TRXO::GetRideDataResolved(const std::string& rideId, Answer<RideData> succeeded, Failed failed) {
  ResolveDraftRideData(rideId, [rideId, succeeded, failed](const RESOLVE_DATA_VERSION& version) {
    if (version == RESOLVE_DATA_VERSION::SERVER) {
      GetRideData(rideId, succeeded, failed);
      return;
    }
    if (succeeded) succeeded(ReadLocalDraftRideData(rideId));
  });
}

void TRXO::GetRideShareLink(const std::string&, Answer<std::string>, Failed failed) {
  if (failed) failed(TRXO_ERROR(TRXOErrors::kNotSupported, TRXOErrors::kNotSupportedText));
}

}  // namespace TRX::Online
