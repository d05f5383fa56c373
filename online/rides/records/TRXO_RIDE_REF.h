#pragma once
// A ride as an entry of a list: its name, id and tags, its place in a leaderboard, and, when
// loaded with the list, the full ride and its live counters. Nested records are shared
// handles: copies of a reference see the same ride.

#include <memory>
#include <string>
#include <vector>

#include "online/rides/records/RecordJson.h"
#include "online/rides/records/TRXO_LISTING_DATA.h"
#include "online/rides/records/TRXO_REALTIME_STATS.h"
#include "online/rides/records/TRXO_RIDE_DATA.h"

namespace TRX::Online {

struct TRXO_RIDE_REF : DataRecord<TRXO_RIDE_REF> {
  std::string name;
  std::string rideDataId;
  std::vector<std::string> contentTags;
  std::shared_ptr<TRXO_LISTING_DATA> listingData = std::make_shared<TRXO_LISTING_DATA>();
  std::shared_ptr<TRXO_RIDE_DATA> data;
  std::shared_ptr<TRXO_REALTIME_STATS> stats;

  template <class R, class V>
  static void Describe(R& r, V& v) {
    v("name", r.name);
    v("rideDataId", r.rideDataId);
    v("contentTags", r.contentTags);
    v("listingData", r.listingData);
    v("data", r.data);
    v("stats", r.stats);
  }
};

}  // namespace TRX::Online
