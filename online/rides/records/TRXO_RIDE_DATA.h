#pragma once
// One ride: the builder's ride record and the data of the backend's "trxRide" entity.
// rideDataId is "" for a ride not yet created and "temp_<guid>" for a draft kept only on the
// device; jsonData and jsonDataDraft hold saved-ride JSON as text.

#include <cstdint>
#include <string>
#include <vector>

#include "online/rides/records/RecordJson.h"

namespace TRX::Online {

struct TRXO_RIDE_DATA : DataRecord<TRXO_RIDE_DATA> {
  std::string rideDataId;
  std::string name;
  bool allowListing = true;
  std::string jsonData;
  int64_t buildTimestamp = 0;
  std::string jsonDataDraft;
  int64_t draftTimestamp = 0;
  int64_t savedVersion = 0;
  int64_t minCompatibility = 0;
  std::string owner;
  int32_t rideValue = 0;
  int32_t rideScore = 0;
  int64_t commitedViewsTotal = 0;
  int64_t commitedFavs = 0;
  int64_t commitedViewsFavs = 0;
  bool listed = false;
  std::vector<std::string> contentTags;

  template <class R, class V>
  static void Describe(R& r, V& v) {
    v("rideDataId", r.rideDataId);
    v("name", r.name);
    v("allowListing", r.allowListing);
    v("jsonData", r.jsonData);
    v("buildTimestamp", r.buildTimestamp);
    v("jsonDataDraft", r.jsonDataDraft);
    v("draftTimestamp", r.draftTimestamp);
    v("savedVersion", r.savedVersion);
    v("minCompatibility", r.minCompatibility);
    v("owner", r.owner);
    v("rideValue", r.rideValue);
    v("rideScore", r.rideScore);
    v("commitedViewsTotal", r.commitedViewsTotal);
    v("commitedFavs", r.commitedFavs);
    v("commitedViewsFavs", r.commitedViewsFavs);
    v("listed", r.listed);
    v("contentTags", r.contentTags);
  }
};

}  // namespace TRX::Online
