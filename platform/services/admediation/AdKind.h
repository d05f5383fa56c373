#pragma once
// The two full-screen ad kinds the mediation service serves.

#include <string>

namespace services {

enum class AdKind { Interstitial, Rewarded };

inline std::string AdKindName(AdKind kind) { return kind == AdKind::Interstitial ? "Interstitial" : "Rewarded"; }

}  // namespace services
