/*
 * Carries the amounts and counts earned by one ride, together with a reference to that ride. The
 * numbers are plain int32_t fields, so larger JSON integers are clamped on import.
 */
#pragma once
// One ride's collectable earnings.

#include <cstdint>
#include <memory>

#include "online/rides/records/RecordJson.h"
#include "online/rides/records/TRXO_RIDE_REF.h"

namespace TRX::Online {

struct TRXO_EARNINGS_INFO : DataRecord<TRXO_EARNINGS_INFO> {
  int32_t cash = 0;
  int32_t diamonds = 0;
  int32_t xp = 0;
  int32_t views = 0;
  int32_t favs = 0;
  int32_t views_extra = 0;
  int32_t favs_extra = 0;
  // Null until set or read, and then exported as null.
  std::shared_ptr<TRXO_RIDE_REF> rideRef;

  template <class R, class V>
  static void Describe(R& r, V& v) {
    v("cash", r.cash);
    v("diamonds", r.diamonds);
    v("xp", r.xp);
    v("views", r.views);
    v("favs", r.favs);
    v("views_extra", r.views_extra);
    v("favs_extra", r.favs_extra);
    v("rideRef", r.rideRef);
  }
};

}  // namespace TRX::Online
