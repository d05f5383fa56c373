#pragma once
// A cash offer; id and message are none until set.

#include <cstdint>
#include <optional>
#include <string>

#include "online/rides/records/RecordJson.h"

namespace TRX::Online {

struct TRXO_OFFER : DataRecord<TRXO_OFFER> {
  std::optional<std::string> id;
  int32_t totalCash = 0;
  std::optional<std::string> message;

  template <class R, class V>
  static void Describe(R& r, V& v) {
    v("id", r.id);
    v("totalCash", r.totalCash);
    v("message", r.message);
  }
};

}  // namespace TRX::Online
