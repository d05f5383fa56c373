#pragma once
// The deployment's cross-promotion constants, the built-in resource "Settings/CrossPromo":
// the promotion picture folder (tile names that are not addresses are taken from it), the web
// hosts of the two stores' app pages, and the maker's App Store provider token. Without the
// resource every value is empty.

#include <string>

#include "engine/resources/Asset.h"

namespace Zentor {

class CrossPromoConfig : public engine::ScriptableObject {
 public:
  static constexpr const char* kResourceName = "Settings/CrossPromo";

  std::string tilePrefix;
  std::string playStoreHost;
  std::string appStoreHost;
  std::string appStoreProviderToken;

  // The resource, or none.
  static CrossPromoConfig* Load();
};

}  // namespace Zentor
