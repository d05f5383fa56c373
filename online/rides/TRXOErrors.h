#pragma once
// The rides service's own error codes and texts. Any other code a failure callback sees is the
// backend's reason code, with the backend's raw error JSON as its text.

#include <cstdint>

namespace TRX::Online {

struct TRXOErrors {
  // The sign-in gate: a live session but no connection.
  static constexpr int32_t kNoInternet = -1;
  static constexpr const char* kNoInternetText = "No Internet connection";
  // Ride share links.
  static constexpr int32_t kNotSupported = -1;
  static constexpr const char* kNotSupportedText = "not supported";
  // Local lookups and replies the service cannot read.
  static constexpr int32_t kGeneral = 1000000;
  static constexpr const char* kIconNotFoundText = "Icon not found";
  static constexpr const char* kExpectedDataText = "Expected data not available";
  static constexpr const char* kMalformedDataText = "Malformed data";
  // Favourites.
  static constexpr int32_t kOwnRide = 1110000;
  static constexpr const char* kOwnRideText = "Can't like my own ride";
  // Publishing and purchases (the text's spelling is what the screens compare).
  static constexpr int32_t kInsufficientCurrency = 100000000;
  static constexpr const char* kInsufficientCurrencyText = "Insuffucient Currency";
  // Draft saving.
  static constexpr int32_t kNewerCopyOnServer = 100000001;
  static constexpr const char* kNewerCopyOnServerText = "Can't overwrite newer copy on the server";
};

}  // namespace TRX::Online
