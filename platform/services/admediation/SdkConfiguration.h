#pragma once
// The configuration the mediation service reports once it is initialised. The consent flow
// tells where the user is, so the app knows whether GDPR consent rules apply.

#include <optional>
#include <string>

namespace services {

enum class ConsentFlowUserGeography { Unknown, Gdpr, Other };

inline const char* ConsentFlowUserGeographyName(ConsentFlowUserGeography g) {
  switch (g) {
    case ConsentFlowUserGeography::Gdpr: return "GDPR";
    case ConsentFlowUserGeography::Other: return "Other";
    default: return "Unknown";
  }
}

inline std::optional<ConsentFlowUserGeography> ParseConsentFlowUserGeography(const std::string& name) {
  if (name == "GDPR" || name == "Gdpr") return ConsentFlowUserGeography::Gdpr;
  if (name == "Other") return ConsentFlowUserGeography::Other;
  if (name == "Unknown") return ConsentFlowUserGeography::Unknown;
  return std::nullopt;
}

struct SdkConfiguration {
  ConsentFlowUserGeography consentFlowUserGeography = ConsentFlowUserGeography::Unknown;
  std::string countryCode;
};

}  // namespace services
