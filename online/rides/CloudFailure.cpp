/*
 * Wraps a failure callback, converting the cloud result only when there is one to call.
 */
#include "online/rides/CloudFailure.h"

namespace TRX::Online {

ZT::Cloud::API::CloudCallback AsCloudFailure(Failed failed) {
  return [failed = std::move(failed)](const ZT::Cloud::API::CloudResult& result) {
    if (failed) failed(TRXO_ERROR(result));
  };
}

}  // namespace TRX::Online
