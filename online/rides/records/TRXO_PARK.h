/*
 * Holds a park's name, user id and user data next to its statistics, and maps them to JSON in both
 * directions.
 */
#pragma once
// A park: a user's public profile. The statistics read -1 while unknown.

#include <cstdint>
#include <string>

#include "online/rides/records/RecordJson.h"

namespace TRX::Online {

struct TRXO_PARK : DataRecord<TRXO_PARK> {
  std::string parkName;
  std::string userId;
  std::string userData;
  // A missing or null statistic keeps its -1 on import, so 0 remains a real count; export writes
  // the -1 out.
  int32_t stats_views = -1;
  int32_t stats_likes = -1;
  int32_t stats_followers = -1;
  int32_t stats_score = -1;
  int32_t stats_rank = -1;

  template <class R, class V>
  static void Describe(R& r, V& v) {
    v("parkName", r.parkName);
    v("userId", r.userId);
    v("userData", r.userData);
    v("stats_views", r.stats_views);
    v("stats_likes", r.stats_likes);
    v("stats_followers", r.stats_followers);
    v("stats_score", r.stats_score);
    v("stats_rank", r.stats_rank);
  }
};

}  // namespace TRX::Online
