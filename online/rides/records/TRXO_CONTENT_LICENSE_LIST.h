#pragma once
// The user's content licences by licence id (in JSON an object keyed by id).

#include <map>
#include <memory>
#include <string>

#include "online/rides/records/RecordJson.h"
#include "online/rides/records/TRXO_CONTENT_LICENSE.h"

namespace TRX::Online {

struct TRXO_CONTENT_LICENSE_LIST : DataRecord<TRXO_CONTENT_LICENSE_LIST> {
  std::map<std::string, std::shared_ptr<TRXO_CONTENT_LICENSE>> licenses;

  template <class R, class V>
  static void Describe(R& r, V& v) {
    v("licenses", r.licenses);
  }
};

}  // namespace TRX::Online
