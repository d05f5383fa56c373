#pragma once
// What an experience gain did: the levels gained and the level rewards credited.

#include <cstdint>

#include "online/rides/records/RecordJson.h"

namespace TRX::Online {

struct TRXO_CLAIM_INFO : DataRecord<TRXO_CLAIM_INFO> {
  int32_t levelUps = 0;
  int32_t totalDiamonds = 0;
  int32_t totalCash = 0;

  template <class R, class V>
  static void Describe(R& r, V& v) {
    v("levelUps", r.levelUps);
    v("totalDiamonds", r.totalDiamonds);
    v("totalCash", r.totalCash);
  }
};

}  // namespace TRX::Online
