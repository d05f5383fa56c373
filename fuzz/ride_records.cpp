// The rides-service records (ride data, lists, parks, content, earnings, ...), read from their
// JSON form as replies and the draft cache read them; the first byte picks the record.
// Saved-ride JSON (the builder's ride format) gets a target of its own.

#include "FuzzSupport.h"
#include "online/rides/records/RecordJson.h"
#include "online/rides/records/TRXO_CLAIM_INFO.h"
#include "online/rides/records/TRXO_CONTENT_DATABASE.h"
#include "online/rides/records/TRXO_CONTENT_LICENSE_LIST.h"
#include "online/rides/records/TRXO_EARNINGS_LIST.h"
#include "online/rides/records/TRXO_ERROR.h"
#include "online/rides/records/TRXO_LISTING_DATA.h"
#include "online/rides/records/TRXO_OFFER.h"
#include "online/rides/records/TRXO_PARK_LIST.h"
#include "online/rides/records/TRXO_REALTIME_STATS.h"
#include "online/rides/records/TRXO_RIDE_DATA.h"
#include "online/rides/records/TRXO_RIDE_LIST.h"
#include "online/rides/records/TRXO_RIDE_REF.h"

namespace {

using namespace TRX::Online;

template <class R>
void ReadAndWriteBack(const std::string& text) {
  R record;
  if (RecordJson::TryRead(record, text)) {
    // What was read writes out and reads back.
    R again;
    RecordJson::TryRead(again, RecordJson::Write(record));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string text = kivra::fuzz::Text(data + 1, size - 1);
  switch (data[0] % 12) {
    case 0: ReadAndWriteBack<TRXO_RIDE_DATA>(text); break;
    case 1: ReadAndWriteBack<TRXO_RIDE_LIST>(text); break;
    case 2: ReadAndWriteBack<TRXO_RIDE_REF>(text); break;
    case 3: ReadAndWriteBack<TRXO_PARK_LIST>(text); break;
    case 4: ReadAndWriteBack<TRXO_CONTENT_DATABASE>(text); break;
    case 5: ReadAndWriteBack<TRXO_CONTENT_LICENSE_LIST>(text); break;
    case 6: ReadAndWriteBack<TRXO_EARNINGS_LIST>(text); break;
    case 7: ReadAndWriteBack<TRXO_CLAIM_INFO>(text); break;
    case 8: ReadAndWriteBack<TRXO_LISTING_DATA>(text); break;
    case 9: ReadAndWriteBack<TRXO_OFFER>(text); break;
    case 10: ReadAndWriteBack<TRXO_REALTIME_STATS>(text); break;
    default: ReadAndWriteBack<TRXO_ERROR>(text); break;
  }
  return 0;
}
