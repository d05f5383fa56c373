#pragma once
// A list of ride references (the favourites singleton, the device's draft-cache index, the
// menus' lists).

#include <memory>
#include <vector>

#include "online/rides/records/RecordJson.h"
#include "online/rides/records/TRXO_RIDE_REF.h"

namespace TRX::Online {

struct TRXO_RIDE_LIST : DataRecord<TRXO_RIDE_LIST> {
  std::vector<std::shared_ptr<TRXO_RIDE_REF>> rides;

  template <class R, class V>
  static void Describe(R& r, V& v) {
    v("rides", r.rides);
  }
};

}  // namespace TRX::Online
