#pragma once
// A park of the "GetParkNames" script's reply: {"Id": ..., "Name": ...}. Read with the
// records' JSON rules, though not a record itself.

#include <string>

#include "online/rides/records/RecordJson.h"

namespace TRX::Online {

struct Park {
  std::string Id;
  std::string Name;

  template <class R, class V>
  static void Describe(R& r, V& v) {
    v("Id", r.Id);
    v("Name", r.Name);
  }
};

}  // namespace TRX::Online
