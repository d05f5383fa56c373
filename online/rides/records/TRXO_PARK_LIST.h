/*
 * Wraps shared park records in one JSON object under "parks"; importing null for that member
 * empties the list.
 */
#pragma once
// A list of parks.

#include <memory>
#include <vector>

#include "online/rides/records/RecordJson.h"
#include "online/rides/records/TRXO_PARK.h"

namespace TRX::Online {

struct TRXO_PARK_LIST : DataRecord<TRXO_PARK_LIST> {
  std::vector<std::shared_ptr<TRXO_PARK>> parks;

  template <class R, class V>
  static void Describe(R& r, V& v) {
    v("parks", r.parks);
  }
};

}  // namespace TRX::Online
