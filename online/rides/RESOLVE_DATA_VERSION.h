#pragma once
// Which copy of a ride to open: the device's, the server's, or the device's because the server
// could not be asked.

namespace TRX::Online {

enum class RESOLVE_DATA_VERSION { LOCAL = 0, SERVER = 1, UNAVAILABLE = 2 };

}  // namespace TRX::Online
