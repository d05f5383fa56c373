#pragma once
// One prop of the content catalogue (also kept inside a saved ride); ps is 1 once paid.

#include <cstdint>
#include <string>

#include "online/rides/records/RecordJson.h"

namespace TRX::Online {

struct TRXO_CONTENT_PROP : DataRecord<TRXO_CONTENT_PROP> {
  std::string propId;
  std::string title;
  std::string icon;
  int32_t price = 0;
  int32_t ps = 0;
  std::string packId;

  template <class R, class V>
  static void Describe(R& r, V& v) {
    v("propId", r.propId);
    v("title", r.title);
    v("icon", r.icon);
    v("price", r.price);
    v("ps", r.ps);
    v("packId", r.packId);
  }
};

}  // namespace TRX::Online
