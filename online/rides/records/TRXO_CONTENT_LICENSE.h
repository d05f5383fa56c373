#pragma once
// One content licence; its id is none until set.

#include <optional>
#include <string>

#include "online/rides/records/RecordJson.h"

namespace TRX::Online {

struct TRXO_CONTENT_LICENSE : DataRecord<TRXO_CONTENT_LICENSE> {
  std::optional<std::string> licenseId;

  template <class R, class V>
  static void Describe(R& r, V& v) {
    v("licenseId", r.licenseId);
  }
};

}  // namespace TRX::Online
