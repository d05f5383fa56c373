/*
 * Wraps the earnings records in one JSON object under "rewards"; null entries in the array are
 * skipped on import, not kept.
 */
#pragma once
// The earnings of several rides.

#include <memory>
#include <vector>

#include "online/rides/records/RecordJson.h"
#include "online/rides/records/TRXO_EARNINGS_INFO.h"

namespace TRX::Online {

struct TRXO_EARNINGS_LIST : DataRecord<TRXO_EARNINGS_LIST> {
  std::vector<std::shared_ptr<TRXO_EARNINGS_INFO>> rewards;

  template <class R, class V>
  static void Describe(R& r, V& v) {
    v("rewards", r.rewards);
  }
};

}  // namespace TRX::Online
