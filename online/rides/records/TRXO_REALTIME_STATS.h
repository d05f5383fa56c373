#pragma once
// A ride's live counters, kept by the backend's scripts.

#include <string>

#include "online/rides/records/RecordJson.h"

namespace TRX::Online {

struct TRXO_REALTIME_STATS : DataRecord<TRXO_REALTIME_STATS> {
  std::string rideDataId;
  double viewsTotal = 0.0;
  double viewsFav = 0.0;
  double favs = 0.0;

  template <class R, class V>
  static void Describe(R& r, V& v) {
    v("rideDataId", r.rideDataId);
    v("viewsTotal", r.viewsTotal);
    v("viewsFav", r.viewsFav);
    v("favs", r.favs);
  }
};

}  // namespace TRX::Online
