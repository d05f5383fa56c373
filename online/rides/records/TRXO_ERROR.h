#pragma once
// The error of every failure callback of the rides service: the service's own code and text,
// or, for a backend failure, the backend's reason code with its raw error JSON as text.

#include <cstdint>
#include <string>

#include "online/cloud/CloudResult.h"
#include "online/rides/records/RecordJson.h"

namespace TRX::Online {

struct TRXO_ERROR : DataRecord<TRXO_ERROR> {
  int32_t errorCode = 0;
  std::string error;

  TRXO_ERROR() = default;
  TRXO_ERROR(int32_t code, std::string text) : errorCode(code), error(std::move(text)) {}
  explicit TRXO_ERROR(const ZT::Cloud::API::CloudResult& result)
      : errorCode(result.errorCode), error(result.errorMessage) {}

  template <class R, class V>
  static void Describe(R& r, V& v) {
    v("errorCode", r.errorCode);
    v("error", r.error);
  }
};

}  // namespace TRX::Online
