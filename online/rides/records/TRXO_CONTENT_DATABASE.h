/*
 * Holds the catalogue as a list of shared packs; importing into a filled catalogue appends packs,
 * with no check for duplicates.
 */
#pragma once
// The builder's content catalogue.

#include <memory>
#include <vector>

#include "online/rides/records/RecordJson.h"
#include "online/rides/records/TRXO_CONTENT_PACK.h"

namespace TRX::Online {

struct TRXO_CONTENT_DATABASE : DataRecord<TRXO_CONTENT_DATABASE> {
  std::vector<std::shared_ptr<TRXO_CONTENT_PACK>> propPacks;

  template <class R, class V>
  static void Describe(R& r, V& v) {
    v("propPacks", r.propPacks);
  }
};

}  // namespace TRX::Online
