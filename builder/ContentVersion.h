#pragma once
// The content version this app runs. A ride records the largest contentVersion of the templates
// it uses as its minCompatibility, and a ride above the runtime's version is sent to the
// upgrade scene; so this is never below any shipped template's contentVersion (a test reads
// every template prefab to hold that).

namespace TRX {

inline constexpr int kRuntimeContentVersion = 0;

}  // namespace TRX
