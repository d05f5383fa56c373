#pragma once
// The "GetParkNames" script's reply: {"Parks": [{"Id": ..., "Name": ...}, ...]}. Read with the
// records' JSON rules (RecordJson::Read), though not a record itself.

#include <memory>
#include <vector>

#include "online/rides/records/Park.h"
#include "online/rides/records/RecordJson.h"

namespace TRX::Online {

struct ParkNames {
  std::vector<std::shared_ptr<Park>> Parks;

  template <class R, class V>
  static void Describe(R& r, V& v) {
    v("Parks", r.Parks);
  }
};

}  // namespace TRX::Online
