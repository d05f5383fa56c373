#pragma once
// The cloud client's failure callback that hands its result on to a rides-service failure
// callback as a TRXO_ERROR (the backend's reason code and raw error JSON); none when absent.

#include "online/cloud/CloudResult.h"
#include "online/rides/TRXO.h"

namespace TRX::Online {

ZT::Cloud::API::CloudCallback AsCloudFailure(Failed failed);

}  // namespace TRX::Online
