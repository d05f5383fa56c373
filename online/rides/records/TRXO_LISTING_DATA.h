/*
 * Holds a ride's rank with its counts and score as plain integers; members missing from the JSON
 * leave the current values unchanged.
 */
#pragma once
// A ride's place in a leaderboard list.

#include <cstdint>

#include "online/rides/records/RecordJson.h"

namespace TRX::Online {

struct TRXO_LISTING_DATA : DataRecord<TRXO_LISTING_DATA> {
  int32_t rank = 0;
  int32_t views = 0;
  int32_t favs = 0;
  int32_t score = 0;
  int32_t value = 0;

  template <class R, class V>
  static void Describe(R& r, V& v) {
    v("rank", r.rank);
    v("views", r.views);
    v("favs", r.favs);
    v("score", r.score);
    v("value", r.value);
  }
};

}  // namespace TRX::Online
